// The sales invoice list: its order and count, the two searches (the other box emptied, table
// order, texts matched as themselves), refresh, and opening an invoice or a new one.
#include <QtTest>

#include <cmath>

#include "app/windows.h"
#include "base/numbers.h"
#include "invoice/invoice_list_window.h"
#include "store/folder.h"
#include "store/read_ahead.h"
#include "support/data.h"
#include "sales/sales_invoice_list.h"
#include "sales/sales_test_support.h"
#include "support/fixture.h"
#include "support/worker_watch.h"
#include "ui/look.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using namespace salestest;

namespace {

void headers() {
  // Table order: 21, 3, 10, 1, 2.
  exec(QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (21, '1403/01/21', 'Ali'), (3, '1403/01/03', 'O''Neil'), "
                      "(10, '1403/01/10', '50% *'), (1, '1403/01/01', 'ali'), (2, '1403/01/02', 'Reza')"));
}

// Headers of every kind of stored value and texts that look alike: Arabic and Persian kaf and
// yeh, "%", "_", "\\", Latin letters of either case, real and long numbers, values missing.
void trickyHeaders() {
  exec(QStringLiteral(
      "INSERT INTO t6 (fn, da, bn) VALUES (21, '1403/01/21', 'علي كريمي'), (3, '1403/01/03', 'علی کریمی'), "
      "(10, '1403/01/10', '50% off_x'), (7.0, '1403/01/07', 'Ali'), (12.5, '1403/01/12', 'ali'), "
      "('12a', '1403/01/12', NULL), (1, NULL, 123), (2, '1403/01/02', 1.5), (112, '1403', 'O''Neil \\ back'), "
      "(NULL, '1403/02/02', 'Reza'), (1000000000000001, '1403/03/03', 'big'), (-4, '1403/04/04', 'Émile'), "
      "(5, '1403/05/05', 'رضا ۱۲')"));
}

// A stored number as the list shows it (a whole number without decimals).
QString shownNumber(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) return v.toString();
  const double d = v.toDouble();
  return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : base::plainNumber(d);
}

// The rows the store's comparison finds for a text typed into the search box of a field:
// "contains", Latin letters in either case.
QList<QStringList> storeSearch(const QString& field, const QString& typed) {
  const QString text = typed.trimmed().toUpper();
  bool asciiLetters = false;
  for (QChar c : text)
    if (c.unicode() < 128 && c.isLetter()) asciiLetters = true;
  const QString condition = asciiLetters ? QStringLiteral("CAST(%1 AS TEXT) LIKE ? ESCAPE '\\'").arg(field)
                                         : QStringLiteral("instr(%1, ?) > 0").arg(field);
  QList<QStringList> rows;
  store::Query q(File::Data, QStringLiteral("SELECT fn, da, bn FROM t6 WHERE %1 ORDER BY id").arg(condition),
                 {asciiLetters ? store::containsPattern(text) : text});
  while (q.next()) rows.push_back({shownNumber(q.value(0)), q.value(1).toString(), q.value(2).toString()});
  return rows;
}

// Every header as the whole list shows it, in the generic order of the number.
QList<QStringList> allHeaders() {
  QList<QStringList> all;
  store::Query q(File::Data, QStringLiteral("SELECT fn, da, bn FROM t6 ORDER BY id"));
  while (q.next()) all.push_back({shownNumber(q.value(0)), q.value(1).toString(), q.value(2).toString()});
  ui::sortRows(all, 0);
  return all;
}

QList<QStringList> gridRows(const ui::Grid* df) {
  QList<QStringList> rows;
  for (int r = 1; r < ui::rows(df); ++r)
    rows.push_back({ui::textMatrix(df, r, 0), ui::textMatrix(df, r, 1), ui::textMatrix(df, r, 2)});
  return rows;
}

}  // namespace

class SalesInvoiceListTest : public QObject {
  Q_OBJECT

 private slots:
  void listAndSearch() {
    testsupport::ProgramFolder pf;
    headers();
    Form28 w;
    QVERIFY(show(w));
    QCOMPARE(w.windowTitle(), ui::blanks(47) + QStringLiteral("ليست فاکتور فروش") + ui::blanks(5));
    QCOMPARE(ui::textMatrix(w.df, 0, 2), QStringLiteral("                            نام خريدار    "));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"1", "2", "3", "10", "21"}));
    QCOMPARE(gridColumn(w.df, 2), (QStringList{"ali", "Reza", "O'Neil", "50% *", "Ali"}));
    QCOMPARE(w.Label4->text(), QStringLiteral("5"));
    // The number search: contains, table order, the other box emptied without a search.
    w.Txt2->setText(QStringLiteral("Reza"));
    typeInto(w.Txt1, QStringLiteral("1"));
    QCOMPARE(w.Txt2->text(), QString());
    QCOMPARE(w.Txt1->text(), QStringLiteral("1"));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"21", "10", "1"}));
    QCOMPARE(w.Label4->text(), QStringLiteral("5"));
    QTest::keyClicks(w.Txt1, QStringLiteral("a"));  // letters do not reach the number box
    QCOMPARE(w.Txt1->text(), QStringLiteral("1"));
    // The buyer search: any case, "'", "%" and "*" as themselves.
    w.Txt2->setText(QStringLiteral(" ALI "));
    QCOMPARE(w.Txt1->text(), QString());
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"21", "1"}));
    w.Txt2->setText(QStringLiteral("'"));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"3"}));
    w.Txt2->setText(QStringLiteral("%"));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"10"}));
    w.Txt2->setText(QStringLiteral("_"));
    QCOMPARE(gridColumn(w.df, 0), QStringList{});
    w.Txt2->clear();
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"21", "3", "10", "1", "2"}));
    // Refresh lists all in number order and keeps the search text.
    w.Txt2->setText(QStringLiteral("Reza"));
    exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES (4, 'New')"));
    w.Command2->click();
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"1", "2", "3", "4", "10", "21"}));
    QCOMPARE(w.Label4->text(), QStringLiteral("6"));
    QCOMPARE(w.Txt2->text(), QStringLiteral("Reza"));
  }

  // The list is in the generic order of the number whether the numbers are stored in order or
  // not: ties in table order, a number of more than 15 digits, a text or a real among them.
  void listOrderAsTheGenericSort_data() {
    QTest::addColumn<QString>("numbers");  // the fn values, as SQL, in table order
    QTest::newRow("in order, with a tie") << "-4, 1, 2, 2, 10, 999999999999999";
    QTest::newRow("one out of order") << "1, 2, 10, 3";
    QTest::newRow("in order, then 16 digits") << "1, 2, 1000000000000001, 1000000000000000";
    QTest::newRow("in order, with a text") << "1, 'b', 3";
    QTest::newRow("in order, with a real") << "1, 2.5, 3";
  }
  void listOrderAsTheGenericSort() {
    QFETCH(QString, numbers);
    testsupport::ProgramFolder pf;
    QStringList values;
    int n = 0;
    for (const QString& v : numbers.split(QStringLiteral(", ")))
      values << QStringLiteral("(%1, 'buyer %2')").arg(v).arg(++n);
    exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES %1").arg(values.join(QStringLiteral(", "))));
    Form28 w;
    QVERIFY(show(w));
    const QList<QStringList> shown = gridRows(w.df);
    QCOMPARE(int(shown.size()), n);
    // An emptied buyer search lists every header in table order; the generic sort of those rows
    // is the list's order.
    w.Txt2->setText(QStringLiteral("x"));
    w.Txt2->clear();
    QList<QStringList> sorted = gridRows(w.df);
    ui::sortRows(sorted, 0);
    QCOMPARE(shown, sorted);
  }

  // The list read ahead after the sign-in, two ids a step, is the list the window reads itself:
  // taken over as it was read, or brought up to date with another copy's header saved or changed
  // while it was read (between two of its ranges, or between the ranges of every reading) or
  // after; numbers out of order are left to the window, which sorts them.
  void listReadAhead_data() {
    QTest::addColumn<QString>("numbers");  // the fn values, as SQL, in table order
    QTest::addColumn<QString>("write");    // another copy's
    QTest::addColumn<int>("afterStep");    // the write after this step of the reading (-1: after it; 0: after each)
    QTest::addColumn<bool>("made");        // the list is made ahead
    const QString inOrder = QStringLiteral("1, 2, 3, 4, 5, 6, 7");
    QTest::newRow("nothing written") << inOrder << "" << -1 << true;
    QTest::newRow("a header saved while it reads") << inOrder << "INSERT INTO t6 (fn, da, bn) VALUES (8, '1403/05/10', 'new')" << 2 << true;
    QTest::newRow("a header changed while it reads") << inOrder << "UPDATE t6 SET bn = 'changed' WHERE fn = 1" << 2 << true;
    QTest::newRow("a header changed between the ranges of every reading") << inOrder << "UPDATE t6 SET bn = bn || '+' WHERE fn = 1" << 0 << true;
    QTest::newRow("a header saved after it") << inOrder << "INSERT INTO t6 (fn, da, bn) VALUES (8, '1403/05/10', 'new')" << -1 << true;
    QTest::newRow("a header changed after it") << inOrder << "UPDATE t6 SET bn = 'changed' WHERE fn = 1" << -1 << true;
    QTest::newRow("numbers out of order") << "1, 2, 10, 3" << "" << -1 << false;
  }
  void listReadAhead() {
    QFETCH(QString, numbers);
    QFETCH(QString, write);
    QFETCH(int, afterStep);
    QFETCH(bool, made);
    testsupport::ProgramFolder pf;
    QStringList values;
    for (const QString& v : numbers.split(QStringLiteral(", "))) values << QStringLiteral("(%1, 'buyer %1')").arg(v);
    exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES %1").arg(values.join(QStringLiteral(", "))));
    const std::shared_ptr<store::ReadAhead::Job> job = invoice::readHeadersAhead(ledger::Headers::Sales, 2);
    {
      store::OwnReader reader(store::dataFilePath());
      store::ReadAhead::Step s = store::ReadAhead::Step::More;
      for (int step = 1; s == store::ReadAhead::Step::More && step < 50; ++step) {
        s = job->step(reader);
        if (step == afterStep || (afterStep == 0 && s == store::ReadAhead::Step::More))
          testsupport::runOn(store::dataFilePath(), {write});
      }
      QCOMPARE(s, made ? store::ReadAhead::Step::Done : store::ReadAhead::Step::Failed);
    }
    if (afterStep < 0 && !write.isEmpty()) testsupport::runOn(store::dataFilePath(), {write});
    Form28 w;
    QVERIFY(show(w));
    QCOMPARE(gridRows(w.df), allHeaders());
  }

  // The list's first use comes while the worker's step that reads the headers ahead is under way
  // and takes long: it takes the job over once that step is over, and shows the list the step
  // made, reading no header itself.
  void listTakenOverOnceTheStepUnderWayIsOver() {
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES (1, 'b1'), (2, 'b2'), (3, 'b3'), (4, 'b4'), (5, 'b5')"));
    testsupport::WorkerWatch watch;
    watch.holdNextRead();
    store::ReadAhead::start(store::dataFilePath(), {invoice::readHeadersAhead(ledger::Headers::Sales, 100)});
    QVERIFY(watch.waitUntilHeld());
    watch.letGoWhenThisThreadWaits();
    Form28 w;
    QVERIFY(watch.heldReadWentOn());
    const QStringList headerReads = watch.statementsHere().filter(QStringLiteral("t6"));
    QVERIFY2(headerReads.isEmpty(), qPrintable(headerReads.join(u'\n')));
    QVERIFY(show(w));
    QCOMPARE(gridRows(w.df), allHeaders());
    store::ReadAhead::stop();
  }

  // Each search lists exactly the rows the store's comparison finds, in table order; the whole
  // list is every header in the generic order of the number.
  void searchesFindWhatTheStoreFinds_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Arabic and Persian kaf and yeh")
        << QStringList{"ك", "ک", "ي", "ی", "كريمي", "کریمی", "علي", "علی ک"};
    QTest::newRow("wildcards and quotes") << QStringList{"%", "_", "\\", "'", "% o", "f_", "*"};
    QTest::newRow("Latin letters") << QStringList{"a", "A", " ali ", "ALI", "o'n", "x", "é", "É", "emile"};
    QTest::newRow("digits") << QStringList{"1", "12", "0", "5", ".", "1.5", "2.", "-", "۱", "۱۲", "e", "00000"};
    QTest::newRow("empty and blanks") << QStringList{"", " ", "  "};
  }
  void searchesFindWhatTheStoreFinds() {
    QFETCH(QStringList, texts);
    testsupport::ProgramFolder pf;
    trickyHeaders();
    Form28 w;
    QVERIFY(show(w));
    QCOMPARE(gridRows(w.df), allHeaders());
    for (const QString& text : texts) {
      for (QLineEdit* box : {w.Txt1, w.Txt2}) {
        box->setText(QStringLiteral("\n"));  // a text unlike every case, so that setting the case is a change
        box->setText(text);
        const QString field = box == w.Txt1 ? QStringLiteral("fn") : QStringLiteral("bn");
        QCOMPARE(gridRows(w.df), storeSearch(field, text));
      }
    }
    // Another running copy's header is found by the next search.
    testsupport::runOn(store::dataFilePath(), {QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (99, '1403', 'كريم')")});
    w.Txt2->setText(QStringLiteral("كريم"));
    QCOMPARE(gridRows(w.df), storeSearch(QStringLiteral("bn"), QStringLiteral("كريم")));
    QCOMPARE(gridRows(w.df).size(), 2);
  }

  // The list opened again after headers changed, by another copy, is the list read afresh,
  // and its searches find what the store finds: a date or buyer changed (to a longer, shorter
  // or missing text, to a number or bytes), a number changed, headers added after the last or
  // among the others, one deleted, many changed at once.
  void listFollowsChangedHeaders_data() {
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("a date") << QStringList{"UPDATE t6 SET da = '1403/12/29' WHERE fn = 40"};
    QTest::newRow("buyers longer and shorter")
        << QStringList{"UPDATE t6 SET bn = 'buyer 7 of a long name' WHERE fn = 7", "UPDATE t6 SET bn = 'b' WHERE fn = 8"};
    QTest::newRow("buyers missing, first and last") << QStringList{"UPDATE t6 SET bn = NULL WHERE fn IN (1, 80)"};
    QTest::newRow("a buyer as a real number") << QStringList{"UPDATE t6 SET bn = 1.5 WHERE fn = 9"};
    QTest::newRow("a buyer as bytes") << QStringList{"UPDATE t6 SET bn = CAST('ali' AS BLOB) WHERE fn = 9"};
    QTest::newRow("a number") << QStringList{"UPDATE t6 SET fn = 100 WHERE fn = 3"};
    QTest::newRow("a number as text") << QStringList{"UPDATE t6 SET fn = '3' WHERE fn = 3"};
    QTest::newRow("added after the last")
        << QStringList{"INSERT INTO t6 (fn, da, bn) VALUES (81, '1404/01/01', 'Ali'), (81, NULL, NULL)"};
    QTest::newRow("added among the others") << QStringList{"INSERT INTO t6 (fn, da, bn) VALUES (81, '1404', 'x'), (5, '1404', 'Reza')"};
    QTest::newRow("added as a real number") << QStringList{"INSERT INTO t6 (fn, bn) VALUES (81.5, 'Ali')"};
    QTest::newRow("changed and added")
        << QStringList{"UPDATE t6 SET bn = 'Sara', da = NULL WHERE fn = 2", "INSERT INTO t6 (fn, bn) VALUES (90, 'Nima')"};
    QTest::newRow("deleted") << QStringList{"DELETE FROM t6 WHERE fn = 5"};
    QTest::newRow("every buyer") << QStringList{"UPDATE t6 SET bn = 'all ' || fn"};
  }
  void listFollowsChangedHeaders() {
    QFETCH(QStringList, changes);
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) "
                        "INSERT INTO t6 (fn, da, bn) SELECT i, printf('1403/01/%02d', i % 30 + 1), 'buyer ' || i FROM n"));
    {
      Form28 w;
      QVERIFY(show(w));
      QCOMPARE(gridRows(w.df), allHeaders());
      w.Txt2->setText(QStringLiteral("ALI"));  // the buyers kept in capitals too
    }
    testsupport::runOn(store::dataFilePath(), changes);
    Form28 w;
    QVERIFY(show(w));
    const QList<QStringList> all = allHeaders();
    QCOMPARE(gridRows(w.df), all);
    QCOMPARE(w.Label4->text(), QString::number(all.size()));
    for (const QString& text : {"buyer", "ALI", "1.5", "b", "Sara", "all 8", "1", "8"}) {
      for (QLineEdit* box : {w.Txt1, w.Txt2}) {
        box->setText(QStringLiteral("\n"));
        box->setText(text);
        const QString field = box == w.Txt1 ? QStringLiteral("fn") : QStringLiteral("bn");
        QCOMPARE(gridRows(w.df), storeSearch(field, text));
      }
    }
  }

  void emptyList() {
    testsupport::ProgramFolder pf;
    int opened = 0;
    ui::registerWindow(QStringLiteral("Form16"), [&](QWidget* parent) -> QDialog* {
      ++opened;
      return new QDialog(parent);
    });
    Form28 w;
    QVERIFY(show(w));
    QCOMPARE(w.Label4->text(), QStringLiteral("0"));
    pf.messages().expect(QStringLiteral("فاکتور مورد نظر را از جدول انتخاب نماييد"), ui::mb::Ok, title(18));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    w.df_DblClick();
    QCOMPARE(opened, 0);
    ui::unregisterWindow(QStringLiteral("Form16"));
  }

  // Show opens the sales invoice window on the chosen number (the first row when none is chosen).
  void showOpensTheInvoice() {
    testsupport::ProgramFolder pf;
    app::registerWindows();
    QVERIFY(ui::isRegistered(QStringLiteral("Form28")));
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("person address"));
    addMarketer(QStringLiteral("Mina"));
    headers();
    exec(QStringLiteral("UPDATE t6 SET bazaryab = 'Mina' WHERE fn = 21"));
    addSale(QStringLiteral("21"), QStringLiteral("Nut"), -1, 10, 10);
    addSale(QStringLiteral("1"), QStringLiteral("Bolt"), -1, 10, 10, QStringLiteral("ali"));
    Form28 w;
    QVERIFY(show(w));
    QStringList shown;
    auto look = [&](QWidget* d) {
      auto* f = static_cast<Form16*>(d);
      shown << f->Text1->text() + QLatin1Char('|') + f->Combo1->currentText() + QLatin1Char('|') + f->Combo4->currentText() +
                   QLatin1Char('|') + f->Text2->text();
      f->done(0);
    };
    whenModal(QStringLiteral("Form16"), look);
    w.Command1->click();
    clickGridRow(w.df, 5);
    whenModal(QStringLiteral("Form16"), look);
    w.df_DblClick();
    whenModal(QStringLiteral("Form16"), look);
    w.Command4->click();
    // After the activation the address is the person's own, and the marketer of the header is chosen.
    QCOMPARE(shown, (QStringList{"1|ali||", "21|Ali|Mina|person address", "22|||"}));
    QCOMPARE(gridColumn(w.df, 0).size(), 5);
  }

  // An invoice opened from the list shows its own marketer once the window's lists are filled:
  // the one its header names when the list holds it, else none; and another number typed over it
  // shows that invoice's own (invoice 2 names none), not the one shown before.
  void openedInvoiceShowsItsOwnMarketer() {
    testsupport::ProgramFolder pf;
    app::registerWindows();
    addPerson(1, QStringLiteral("Ali"));
    addMarketer(QStringLiteral("Hasan"));
    addMarketer(QStringLiteral("Nima"));
    const QStringList marketers{"Hasan", "", "Reza"};
    for (int n = 1; n <= 3; ++n) {
      addHeader(n, QStringLiteral("Ali"), marketers[n - 1]);
      addSale(QString::number(n), QStringLiteral("Nut"), -1, 10, 10);
    }
    Form28 w;
    QVERIFY(show(w));
    QStringList shown;
    auto marketer = [](const Form16* f) {
      return f->Text1->text() + QLatin1Char(':') +
             (f->Combo4->currentIndex() < 0 ? QStringLiteral("-") : f->Combo4->currentText());
    };
    whenModal(QStringLiteral("Form16"), [&](QWidget* d) {
      auto* f = static_cast<Form16*>(d);
      shown << marketer(f);
      QTest::keyClick(f->Text1, Qt::Key_End);  // the number selected by keys
      QTest::keyClick(f->Text1, Qt::Key_Home, Qt::ShiftModifier);
      testsupport::type(f->Text1, QStringLiteral("2"));
      shown << marketer(f);
      f->done(0);
    });
    clickGridRow(w.df, 1);
    w.Command1->click();
    whenModal(QStringLiteral("Form16"), [&](QWidget* d) {
      shown << marketer(static_cast<Form16*>(d));
      static_cast<QDialog*>(d)->done(0);
    });
    clickGridRow(w.df, 3);
    w.Command1->click();
    QCOMPARE(shown, (QStringList{"1:Hasan", "2:-", "3:-"}));
  }
};

SHOP_TEST_MAIN(SalesInvoiceListTest)
#include "tst_sales_invoice_list.moc"
