// Two running copies of the program on one folder, each with its invoice windows: this test is
// one copy (B), the worker (tests/worker/worker.cpp) the other (A). No copy opens on, shows,
// joins, saves over or purges the other's unsaved invoice; a killed copy's leftovers are opened on,
// also below a later invoice and while another copy runs, and can be purged or saved; a window
// gives back the number it took, also at once when it moves to another; two copies issuing
// invoices at once never mix, lose or repeat one.
#include <QtTest>

#include "app/windows.h"
#include "purchase/purchase_invoice_list.h"
#include "purchase/purchase_invoice_window.h"
#include "sales/sales_invoice_list.h"
#include "sales/sales_invoice_window.h"
#include "sales/sales_test_support.h"
#include "shell/backup_rules.h"
#include "store/temp_files.h"
#include "support/fixture.h"
#include "support/report_capture.h"
#include "support/statement_hook.h"
#include "support/worker.h"
#include "worker/operations.h"
#include "support/test_main.h"

using salestest::exec;
using salestest::value;
using testsupport::WindowsCopy;

namespace {

const QString kClose = QStringLiteral("آيا از اين قسمت خارج مي شويد ؟");
const QString kSaveNew = QStringLiteral("آيا اين فاكتور ثبت شود");
const QString kSaveChanges = QStringLiteral("آيا تغييرات ذخيره شود ؟");
const QString kDeleteLine = QStringLiteral("آيا مايل به حذف اين رديف هستيد ؟");
const QString kDeleteInvoice = QStringLiteral("آيا اين فاكتور حذف شود ؟");
const QString kNotSaved = QStringLiteral("فاكتور ثبت نشده است . ابتدا فاكتور را ثبت نماييد");
const QString kSelectLine = QStringLiteral("رديف مورد نظر را از جدول انتخاب كنيد");

// Buyers and sellers "A" and "B", and the goods g1 to g3 (one piece a unit, bought at 500, sold at
// 1000) with stock from a saved purchase invoice 1.
void shop() {
  exec(QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (1, 'A', 'a'), (2, 'B', 'b')"));
  for (int i = 1; i <= 3; ++i) {
    exec(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (?, ?, 'u', 1, 500, 1000)"),
         {i, worker::windowGoods(i)});
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) "
                        "VALUES ('1', ?, 1000, 500, 500000, 500000, 0, '1403/01/01', 'S', 1)"),
         {worker::windowGoods(i)});
  }
  exec(QStringLiteral("INSERT INTO t4 (fn, da, sn) VALUES (1, '1403/01/01', 'S')"));
}

// Which window: the command word of the worker, and the window of this copy.
struct Kind {
  QString word;  // "sales" or "purchase"
  ledger::Headers headers;
  QString form;  // the invoice window's form name
};
const Kind kSales{QStringLiteral("sales"), ledger::Headers::Sales, QStringLiteral("Form16")};
const Kind kPurchase{QStringLiteral("purchase"), ledger::Headers::Purchases, QStringLiteral("Form5")};

// Invoices 1 and 2 saved for "A" (purchase invoice 1 is the shop's), so the next number is 3.
void twoSavedInvoices(const Kind& k) {
  const QString party = ledger::partyField(k.headers);
  const bool sales = k.headers == ledger::Headers::Sales;
  for (int n = sales ? 1 : 2; n <= 2; ++n) {
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, %1, khph) "
                        "VALUES (?, 'g1', ?, 1000, 1000, 1000, 0, '1403/01/01', 'A', ?)")
             .arg(party),
         {QString::number(n), sales ? -1 : 1, ledger::invoiceKind(k.headers)});
    exec(QStringLiteral("INSERT INTO %1 (fn, da, %2) VALUES (?, '1403/01/01', 'A')")
             .arg(ledger::headerTableName(k.headers), party),
         {n});
  }
}

std::unique_ptr<invoice::InvoiceWindow> window(const Kind& k) {
  if (k.headers == ledger::Headers::Sales) return std::make_unique<Form16>();
  return std::make_unique<Form5>();
}

// The party of each goods line of invoice number, and of its header ("-" when it has none),
// joined: "A,A / A".
QString parties(const Kind& k, const QString& number) {
  const QString party = ledger::partyField(k.headers);
  const QString rows =
      value(QStringLiteral("SELECT group_concat(%1) FROM (SELECT %1 FROM t5 WHERE fn = ? AND khph = ? AND off = 0 "
                           "AND tax = 0 ORDER BY id)")
                .arg(party),
            {number, ledger::invoiceKind(k.headers)})
          .toString();
  const QVariant header =
      value(QStringLiteral("SELECT %1 FROM %2 WHERE fn = ?").arg(party, ledger::headerTableName(k.headers)),
            {number.toInt()});
  return rows + QStringLiteral(" / ") + (header.isNull() ? QStringLiteral("-") : header.toString());
}

// Enters a line for party and adds it, as the user does.
void addLine(invoice::InvoiceWindow& w, const QString& party, const QString& goods) {
  w.partyBox->setEditText(party);
  w.goodsBox->setEditText(goods);
  w.quantityBox->setText(QStringLiteral("1"));
  w.addButton->click();
}

void typeNumber(invoice::InvoiceWindow& w, const QString& number) {
  w.numberBox->setFocus();
  w.numberBox->selectAll();
  QTest::keyClicks(w.numberBox, number);
}

// A copy that opened its window, added lines of g1 and g2 for "A" and was killed before its save:
// the number they stand under.
QString linesOfAKilledCopy(const QString& folder, const Kind& k) {
  WindowsCopy a(folder);
  const QString number = a.send(k.word + QStringLiteral(" open")).section(u' ', 0, 0);
  a.send(k.word + QStringLiteral(" party A"));
  a.send(k.word + QStringLiteral(" add 1 g1"));
  if (a.send(k.word + QStringLiteral(" add 1 g2")) != number + QStringLiteral(" | 2")) return QString();
  a.kill();
  return number;
}

// Closes the window with its close button, OK to the question; the program then deletes it.
void closeWindow(testsupport::ProgramFolder& pf, std::unique_ptr<invoice::InvoiceWindow>& w) {
  pf.messages().expect(kClose, ui::mb::InfoOkCancel, salestest::title(23));
  w->closeButton->click();
  QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  QVERIFY(!w->isVisible());
  w.reset();
}

// Invoice 2 (twoSavedInvoices) given discount and tax rows as the boxes stand: the discount percent
// d and the tax rate t ("-": none), on the cash or the credit option.
bool discountAndTaxOnInvoice2(const Kind& k, const QString& d, const QString& t, bool cash) {
  ledger::Rebuild r;
  r.headers = k.headers;
  r.number = QStringLiteral("2");
  r.date = QStringLiteral("1403/01/01");
  r.party = QStringLiteral("A");
  r.discount = d != QLatin1String("-");
  r.discountPercent = r.discount ? d : QStringLiteral("0");
  r.discountAmount = QStringLiteral("0");
  r.tax = t != QLatin1String("-");
  r.taxPercent = r.tax ? t : QStringLiteral("9");
  r.cash = cash;
  return ledger::rebuildDiscountAndTax(r);
}

// Invoices 1 and 2 saved (twoSavedInvoices), invoice 2 with a cash discount of 10 percent and tax
// at 9 percent when discountAndTax, and a window of this copy showing invoice 2.
std::unique_ptr<invoice::InvoiceWindow> windowOnInvoice2(const Kind& k, bool discountAndTax = false) {
  shop();
  twoSavedInvoices(k);
  if (discountAndTax && !discountAndTaxOnInvoice2(k, QStringLiteral("10"), QStringLiteral("9"), true)) return nullptr;
  auto w = window(k);
  if (!salestest::show(*w)) return nullptr;
  typeNumber(*w, QStringLiteral("2"));
  return w;
}

// The discount and tax rows of invoice number, each as "off|tax mo ba ra", in table order.
QString discountAndTaxRows(const Kind& k, const QString& number) {
  return value(QStringLiteral("SELECT group_concat(kind || ' ' || mo || ' ' || ba || ' ' || ra, ', ') FROM (SELECT "
                              "CASE WHEN off = 1 THEN 'off' ELSE 'tax' END AS kind, mo, ba, ra FROM t5 WHERE fn = ? "
                              "AND khph = ? AND (off = 1 OR tax = 1) ORDER BY id)"),
               {number, ledger::invoiceKind(k.headers)})
      .toString();
}

// The sum of the goods lines of invoice number.
double goodsTotal(const Kind& k, const QString& number) {
  return value(QStringLiteral("SELECT TOTAL(mo) FROM t5 WHERE fn = ? AND khph = ? AND off = 0 AND tax = 0"),
               {number, ledger::invoiceKind(k.headers)})
      .toDouble();
}

// Readies a write of the window over the invoice it shows: the boxes it reads, the line chosen in
// the grid (unless lineChosen), and its question, answered OK. Writes: "save", "line added", "line
// changed", "line deleted", "invoice deleted", "purge" (the close step).
void readyWrite(testsupport::ProgramFolder& pf, invoice::InvoiceWindow& w, const QString& write,
                bool lineChosen = false) {
  if (write == QLatin1String("save")) {
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, salestest::title(22));
  } else if (write == QLatin1String("line added")) {
    w.goodsBox->setEditText(QStringLiteral("g3"));
    w.quantityBox->setText(QStringLiteral("1"));
  } else if (write == QLatin1String("line changed") || write == QLatin1String("line deleted")) {
    if (!lineChosen) salestest::clickGridRow(w.df, 1);
    const bool changed = write == QLatin1String("line changed");
    if (changed) w.stripPieces->setText(QStringLiteral("5"));
    pf.messages().expect(changed ? kSaveChanges : kDeleteLine, ui::mb::InfoOkCancel, salestest::title(19));
  } else if (write == QLatin1String("invoice deleted")) {
    pf.messages().expect(kDeleteInvoice, ui::mb::StopOkCancel, salestest::title(10));
  } else {
    pf.messages().expect(kClose, ui::mb::InfoOkCancel, salestest::title(23));
  }
}

// A table of the two kinds of window.
void bothKinds() {
  QTest::addColumn<bool>("sales");
  QTest::newRow("sales") << true;
  QTest::newRow("purchase") << false;
}

// A table of those writes, for each kind of window.
void tableOfWrites(std::initializer_list<const char*> writes) {
  QTest::addColumn<bool>("sales");
  QTest::addColumn<QString>("write");
  for (bool sales : {true, false})
    for (const char* write : writes) QTest::addRow("%s, %s", sales ? "sales" : "purchase", write) << sales << write;
}

// The write's button (for "line chosen", the click on the grid's first line).
void doWrite(invoice::InvoiceWindow& w, const QString& write) {
  if (write == QLatin1String("save")) w.saveButton->click();
  else if (write == QLatin1String("line added")) w.addButton->click();
  else if (write == QLatin1String("line chosen")) salestest::clickGridRow(w.df, 1);
  else if (write == QLatin1String("line changed")) w.saveLineButton->click();
  else if (write == QLatin1String("line deleted")) w.deleteLineButton->click();
  else if (write == QLatin1String("invoice deleted")) w.deleteButton->click();
  else w.closeButton->click();
}

}  // namespace

class TestTwoCopies : public QObject {
  Q_OBJECT
 private slots:
  // A keeps an unsaved sales and an unsaved purchase invoice while B opens each window, types A's
  // number and closes the window with OK: B neither shows nor purges A's lines, and A's save
  // holds every line it added.
  void unsavedInvoiceSurvivesTheOtherCopy() {
    testsupport::ProgramFolder pf;
    shop();
    WindowsCopy a(pf.path());
    QCOMPARE(a.send(QStringLiteral("sales open")), QStringLiteral("1 | 0"));
    QCOMPARE(a.send(QStringLiteral("purchase open")), QStringLiteral("2 | 0"));
    for (const Kind& k : {kSales, kPurchase}) {
      a.send(k.word + QStringLiteral(" party A"));
      for (int g : {1, 2}) a.send(k.word + QStringLiteral(" add 1 ") + worker::windowGoods(g));
    }
    const store::RunningCopy b;
    for (const Kind& k : {kSales, kPurchase}) {
      const QString own = k.headers == ledger::Headers::Sales ? QStringLiteral("1") : QStringLiteral("2");
      for (bool typeIt : {false, true}) {
        auto w = window(k);
        QVERIFY(salestest::show(*w));
        QCOMPARE(w->numberBox->text(), QString::number(own.toInt() + 1));
        if (typeIt) typeNumber(*w, own);
        QCOMPARE(ui::rows(w->df), 1);
        QCOMPARE(w->partyBox->currentText(), QString());
        pf.messages().expect(kClose, ui::mb::InfoOkCancel, salestest::title(23));
        w->closeButton->click();
        QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
        QVERIFY(!w->isVisible());
      }
      QCOMPARE(parties(k, own), QStringLiteral("A,A / -"));
    }
    for (const Kind& k : {kSales, kPurchase}) {
      const QString own = k.headers == ledger::Headers::Sales ? QStringLiteral("1") : QStringLiteral("2");
      QCOMPARE(a.send(k.word + QStringLiteral(" add 1 g3")), own + QStringLiteral(" | 3"));
      QCOMPARE(a.send(k.word + QStringLiteral(" save")), own + QStringLiteral(" | 3 | ") + kSaveNew);
      QCOMPARE(parties(k, own), QStringLiteral("A,A,A / A"));
    }
  }

  // B takes its new number while A works on its own (A has only opened the window, or has added
  // a line too); A saves; B's window then shows its own number, and B's line and save stay apart
  // from A's invoice. Typing A's number afterwards loads A's saved invoice.
  void newNumberNeverMeetsTheOthers_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("aAddedFirst");
    QTest::newRow("sales, A only opened") << true << false;
    QTest::newRow("sales, A added a line") << true << true;
    QTest::newRow("purchase, A only opened") << false << false;
    QTest::newRow("purchase, A added a line") << false << true;
  }
  void newNumberNeverMeetsTheOthers() {
    QFETCH(bool, sales);
    QFETCH(bool, aAddedFirst);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    const store::RunningCopy b;
    WindowsCopy a(pf.path());
    const QString aNumber = a.send(k.word + QStringLiteral(" open")).section(u' ', 0, 0);
    const QString bNumber = QString::number(aNumber.toInt() + 1);
    if (aAddedFirst) a.send(k.word + QStringLiteral(" party A"));
    if (aAddedFirst) a.send(k.word + QStringLiteral(" add 1 g1"));
    auto w = window(k);  // B reads its new number
    QCOMPARE(w->numberBox->text(), bNumber);
    if (!aAddedFirst) a.send(k.word + QStringLiteral(" party A"));
    if (!aAddedFirst) a.send(k.word + QStringLiteral(" add 1 g1"));
    QCOMPARE(a.send(k.word + QStringLiteral(" save")), aNumber + QStringLiteral(" | 1 | ") + kSaveNew);
    QVERIFY(salestest::show(*w));  // B loads
    QCOMPARE(w->numberBox->text(), bNumber);
    QCOMPARE(ui::rows(w->df), 1);
    addLine(*w, QStringLiteral("B"), QStringLiteral("g2"));
    QCOMPARE(w->numberBox->text(), bNumber);
    pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, salestest::title(22));
    w->saveButton->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(parties(k, aNumber), QStringLiteral("A / A"));
    QCOMPARE(parties(k, bNumber), QStringLiteral("B / B"));
    typeNumber(*w, aNumber);
    QCOMPARE(w->partyBox->currentText(), QStringLiteral("A"));
    QCOMPARE(ui::rows(w->df), 2);
  }

  // A killed copy's unsaved lines under the next number (sales 1, purchase 2): B opens on them,
  // also while a third copy runs, and its new-number button stays there; typing goes past them
  // ("12" over 1), which lets go of them, and back, where they show again and are B's once more.
  // While a third copy runs, its window is offered them once B let go, and B then shows none of
  // them; when it moves off, B's new-number button takes them again; or it is killed, and the
  // reload of B's print (refused: no buyer) shows them and takes them, so a copy started then is
  // offered the next number. They are purged by B's close step, or saved, after which the new
  // number is the next one.
  void killedCopysLeftover_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("left");  // the killed copy's invoice afterwards (see parties)
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      QTest::addRow("%s, purged", kind) << sales << "purge" << " / -";
      QTest::addRow("%s, saved", kind) << sales << "save" << "B,B / B";
      QTest::addRow("%s, another copy runs", kind) << sales << "other copy" << " / -";
      QTest::addRow("%s, another copy runs and is killed", kind) << sales << "other copy killed" << " / -";
    }
  }
  void killedCopysLeftover() {
    QFETCH(bool, sales);
    QFETCH(QString, end);
    QFETCH(QString, left);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    const QString own = linesOfAKilledCopy(pf.path(), k);
    QVERIFY(!own.isEmpty());
    const QString next = QString::number(own.toInt() + 1);
    const store::RunningCopy b;
    std::optional<WindowsCopy> c;
    if (end.startsWith(QLatin1String("other copy"))) {
      c.emplace(pf.path());
      QCOMPARE(c->send(k.word + QStringLiteral(" close")), QStringLiteral("no window"));
    }
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    QCOMPARE(w->numberBox->text(), own);
    QCOMPARE(ui::rows(w->df), 3);
    w->newNumberButton->click();
    QCOMPARE(w->numberBox->text(), own);
    QCOMPARE(ui::rows(w->df), 3);
    w->linesadded = true;  // the flag alone locks nothing
    typeNumber(*w, own);
    QCOMPARE(ui::rows(w->df), 3);
    QTest::keyClicks(w->numberBox, QStringLiteral("2"));
    QCOMPARE(w->numberBox->text(), own + QStringLiteral("2"));
    QCOMPARE(ui::rows(w->df), 1);
    if (c) QCOMPARE(c->send(k.word + QStringLiteral(" open")), own + QStringLiteral(" | 2"));
    QTest::keyClick(w->numberBox, Qt::Key_Backspace);
    if (end == QLatin1String("other copy")) {
      // Not shown while the other copy works on them; once it moves off, the new-number button
      // takes them and shows them, the number in the box unchanged.
      QCOMPARE(ui::rows(w->df), 1);
      QCOMPARE(c->send(k.word + QStringLiteral(" number 99")), QStringLiteral("99 | 0"));
      w->newNumberButton->click();
      QCOMPARE(w->numberBox->text(), own);
    } else if (c) {
      // Not shown until the other copy is killed; then the print's reload shows them, and a copy
      // started afterwards stands in for the other one below.
      QCOMPARE(ui::rows(w->df), 1);
      c->kill();
      pf.messages().expect(kNotSaved, ui::mb::Stop, salestest::title(34));
      w->printButton->click();
      QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
      QCOMPARE(w->numberBox->text(), own);
      c.emplace(pf.path());
    }
    QCOMPARE(ui::rows(w->df), 3);
    // Shown, they are this copy's: another copy's window is offered the number after them.
    if (c) QCOMPARE(c->send(k.word + QStringLiteral(" open")), next + QStringLiteral(" | 0"));
    if (end == QLatin1String("save")) {
      w->partyBox->setEditText(QStringLiteral("B"));
      pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, salestest::title(22));
      w->saveButton->click();
      w->newNumberButton->click();
      QCOMPARE(w->numberBox->text(), next);
      QCOMPARE(ui::rows(w->df), 1);
    }
    closeWindow(pf, w);
    QCOMPARE(parties(k, own), left);
  }

  // A's unsaved lines stand below invoice C saved after them. When A is killed, the first window
  // to open takes them, whether or not another copy runs: B's, and C's next window then takes the
  // number after C's invoice; B purges or saves them, and its next window opens on that number.
  // While A lives its lines are never offered, and stay as they are, until A is killed.
  void leftoverBelowALaterInvoice_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("aKilled");
    QTest::addColumn<bool>("cRuns");   // C still runs when B opens its window
    QTest::addColumn<QString>("end");  // B's end: "purge" or "save"
    QTest::addColumn<QString>("left");  // A's invoice afterwards (see parties)
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      QTest::addRow("%s, A killed, alone, purged", kind) << sales << true << false << "purge" << " / -";
      QTest::addRow("%s, A killed, C runs, saved", kind) << sales << true << true << "save" << "B,B / B";
      QTest::addRow("%s, A killed, C runs, purged", kind) << sales << true << true << "purge" << " / -";
      QTest::addRow("%s, A lives", kind) << sales << false << true << "purge" << "A,A / -";
    }
  }
  void leftoverBelowALaterInvoice() {
    QFETCH(bool, sales);
    QFETCH(bool, aKilled);
    QFETCH(bool, cRuns);
    QFETCH(QString, end);
    QFETCH(QString, left);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    WindowsCopy a(pf.path());
    const QString own = a.send(k.word + QStringLiteral(" open")).section(u' ', 0, 0);
    a.send(k.word + QStringLiteral(" party A"));
    a.send(k.word + QStringLiteral(" add 1 g1"));
    QCOMPARE(a.send(k.word + QStringLiteral(" add 1 g2")), own + QStringLiteral(" | 2"));
    const QString later = QString::number(own.toInt() + 1);
    const QString next = QString::number(own.toInt() + 2);
    std::optional<WindowsCopy> c(std::in_place, pf.path());
    QCOMPARE(c->send(k.word + QStringLiteral(" open")), later + QStringLiteral(" | 0"));
    c->send(k.word + QStringLiteral(" party B"));
    c->send(k.word + QStringLiteral(" add 1 g3"));
    QCOMPARE(c->send(k.word + QStringLiteral(" save")), later + QStringLiteral(" | 1 | ") + kSaveNew);
    QCOMPARE(c->send(k.word + QStringLiteral(" close")), kClose);
    if (aKilled) a.kill();
    if (!cRuns) c.reset();
    const store::RunningCopy b;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    QCOMPARE(w->numberBox->text(), aKilled ? own : next);
    QCOMPARE(ui::rows(w->df), aKilled ? 3 : 1);
    // Never two windows on one number.
    if (c) {
      const QString cNumber = aKilled ? next : QString::number(own.toInt() + 3);
      QCOMPARE(c->send(k.word + QStringLiteral(" open")), cNumber + QStringLiteral(" | 0"));
      QCOMPARE(c->send(k.word + QStringLiteral(" close")), kClose);
    }
    if (end == QLatin1String("save")) {
      w->partyBox->setEditText(QStringLiteral("B"));
      pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, salestest::title(22));
      w->saveButton->click();
      QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    }
    closeWindow(pf, w);
    QCOMPARE(parties(k, own), left);
    QCOMPARE(parties(k, later), QStringLiteral("B / B"));
    // Once A is gone, its lines are a leftover like any other, for B's next window.
    if (!aKilled) a.kill();
    w = window(k);
    QCOMPARE(w->numberBox->text(), aKilled ? next : own);
    QCOMPARE(ui::rows(w->df), aKilled ? 1 : 3);
  }

  // A window gives back the number it took when it closes, with no line added or with its lines
  // purged by the close step: while B's window is open A's next window takes the number after it,
  // once it is closed A's takes that number.
  void closedWindowGivesItsNumberBack_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("lineAdded");
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      QTest::addRow("%s, no line", kind) << sales << false;
      QTest::addRow("%s, a line purged", kind) << sales << true;
    }
  }
  void closedWindowGivesItsNumberBack() {
    QFETCH(bool, sales);
    QFETCH(bool, lineAdded);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    const store::RunningCopy b;
    WindowsCopy a(pf.path());
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    const QString own = w->numberBox->text();
    if (lineAdded) addLine(*w, QStringLiteral("B"), QStringLiteral("g1"));
    QCOMPARE(ui::rows(w->df), lineAdded ? 2 : 1);
    const QString next = QString::number(own.toInt() + 1);
    QCOMPARE(a.send(k.word + QStringLiteral(" open")), next + QStringLiteral(" | 0"));
    closeWindow(pf, w);
    QCOMPARE(parties(k, own), QStringLiteral(" / -"));
    QCOMPARE(a.send(k.word + QStringLiteral(" close")), kClose);
    QCOMPARE(a.send(k.word + QStringLiteral(" open")), own + QStringLiteral(" | 0"));
  }

  // B opens on a killed copy's lines while no other copy runs, which makes them B's. When A then
  // runs, its window passes over them; B types A's number, which lets go of them, and B's
  // new-number button takes them again. B's close step purges them, after which A's next window
  // takes their number; or B moves to another number and closes, and A's next window opens on
  // them.
  void newNumberKeepsTheLinesThisCopyHolds_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("purged");
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      QTest::addRow("%s, purged", kind) << sales << true;
      QTest::addRow("%s, closed on another number", kind) << sales << false;
    }
  }
  void newNumberKeepsTheLinesThisCopyHolds() {
    QFETCH(bool, sales);
    QFETCH(bool, purged);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    const QString own = linesOfAKilledCopy(pf.path(), k);
    QVERIFY(!own.isEmpty());
    const store::RunningCopy b;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    QCOMPARE(w->numberBox->text(), own);
    QCOMPARE(ui::rows(w->df), 3);
    WindowsCopy a(pf.path());
    QCOMPARE(a.send(k.word + QStringLiteral(" open")), QString::number(own.toInt() + 1) + QStringLiteral(" | 0"));
    typeNumber(*w, QString::number(own.toInt() + 1));
    QCOMPARE(ui::rows(w->df), 1);
    w->newNumberButton->click();
    QCOMPARE(w->numberBox->text(), own);
    QCOMPARE(ui::rows(w->df), 3);
    if (!purged) typeNumber(*w, QString::number(own.toInt() + 1));
    closeWindow(pf, w);
    QCOMPARE(parties(k, own), purged ? QStringLiteral(" / -") : QStringLiteral("A,A / -"));
    QCOMPARE(a.send(k.word + QStringLiteral(" close")), kClose);
    QCOMPARE(a.send(k.word + QStringLiteral(" open")), own + (purged ? QStringLiteral(" | 0") : QStringLiteral(" | 2")));
  }

  // This copy's window leaves number 3, to which it added nothing: a killed copy's lines there that
  // it opened on, or that it took again by typing 3 after 4, the new number 3 it opened on, or that
  // number after a restore put a killed copy's lines under it. It leaves by another number typed
  // (4, where a line is then added and saved; or the saved invoice 1), it deletes the lines it took
  // by typing and closes, or it is the invoice list's window, which opens and then shows invoice 1.
  // The other copy's next window is offered 3 at once, with no gap in the numbering. A line of its
  // own that the window left unsaved there (the number written by the program past the lock)
  // keeps 3 this copy's.
  void aNumberLeftIsOfferedAtOnce_data() {
    QTest::addColumn<bool>("sales");
    // under 3: "leftover" (opened on), "leftover typed" (taken again by typing), "nothing",
    // "restored" or "own line"
    QTest::addColumn<QString>("under");
    QTest::addColumn<QString>("leave");    // "typed and saved", "typed", "lines deleted, closed" or "list"
    QTest::addColumn<QString>("offered");  // to the other copy's next window
    QTest::addColumn<QString>("left");     // the invoice under 3 afterwards (see parties)
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      QTest::addRow("%s, a leftover, another number typed and saved", kind)
          << sales << "leftover" << "typed and saved" << "3 | 2" << "A,A / -";
      QTest::addRow("%s, a leftover, the list's show", kind) << sales << "leftover" << "list" << "3 | 2" << "A,A / -";
      QTest::addRow("%s, a leftover taken by typing, a saved invoice typed", kind)
          << sales << "leftover typed" << "typed" << "3 | 2" << "A,A / -";
      QTest::addRow("%s, a leftover taken by typing, its lines deleted, closed", kind)
          << sales << "leftover typed" << "lines deleted, closed" << "3 | 0" << " / -";
      QTest::addRow("%s, a new number, a saved invoice typed", kind) << sales << "nothing" << "typed" << "3 | 0" << " / -";
      QTest::addRow("%s, a new number, the list's show", kind) << sales << "nothing" << "list" << "3 | 0" << " / -";
      QTest::addRow("%s, a leftover restored under it, a saved invoice typed", kind)
          << sales << "restored" << "typed" << "3 | 2" << "A,A / -";
      QTest::addRow("%s, its own line, a saved invoice typed", kind) << sales << "own line" << "typed" << "4 | 0" << "B / -";
    }
  }
  void aNumberLeftIsOfferedAtOnce() {
    QFETCH(bool, sales);
    QFETCH(QString, under);
    QFETCH(QString, leave);
    QFETCH(QString, offered);
    QFETCH(QString, left);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    twoSavedInvoices(k);
    const QString three = QStringLiteral("3");
    const bool leftover = under.startsWith(QLatin1String("leftover"));
    if (leftover || under == QLatin1String("restored")) QCOMPARE(linesOfAKilledCopy(pf.path(), k), three);
    const QString backup = worker::backupTarget(pf.path());
    if (under == QLatin1String("restored")) {
      QVERIFY(QDir().mkpath(worker::backupFolder(pf.path())));
      QVERIFY(shell::backupDataFile(backup));
      exec(QStringLiteral("DELETE FROM t5 WHERE fn = '3'"));
    }
    const store::RunningCopy thisCopy;
    WindowsCopy other(pf.path());
    if (leave == QLatin1String("list")) {
      app::registerWindows();
      std::unique_ptr<invoice::InvoiceListWindow> list(sales ? static_cast<invoice::InvoiceListWindow*>(new Form28)
                                                             : new Form27);
      QVERIFY(salestest::show(*list));
      QString shown, offeredThen;
      testsupport::whenModal(k.form, [&](QWidget* d) {
        auto* w = static_cast<invoice::InvoiceWindow*>(d);
        shown = w->numberBox->text() + QStringLiteral(" | ") + w->partyBox->currentText();
        offeredThen = other.send(k.word + QStringLiteral(" open"));
        w->done(0);
      });
      testsupport::click(list->Command1);  // the first row: invoice 1
      QCOMPARE(shown, sales ? QStringLiteral("1 | A") : QStringLiteral("1 | S"));
      QCOMPARE(offeredThen, offered);
    } else {
      auto w = window(k);
      QVERIFY(salestest::show(*w));
      QCOMPARE(w->numberBox->text(), three);
      QCOMPARE(ui::rows(w->df), leftover ? 3 : 1);
      if (under == QLatin1String("leftover typed")) {
        typeNumber(*w, QStringLiteral("4"));  // lets go of them
        QCOMPARE(ui::rows(w->df), 1);
        typeNumber(*w, three);  // takes them again, as this copy's
        QCOMPARE(ui::rows(w->df), 3);
        QVERIFY(ledger::numberHeldHere(k.headers, three));
      }
      if (under == QLatin1String("restored")) QCOMPARE(shell::restoreDataFile(backup), shell::RestoreResult::Restored);
      if (under == QLatin1String("own line")) {
        addLine(*w, QStringLiteral("B"), QStringLiteral("g3"));
        QVERIFY(w->numberLocked());
        w->numberBox->setText(QStringLiteral("1"));
      } else if (leave == QLatin1String("lines deleted, closed")) {
        for (int rows : {3, 2}) {
          salestest::clickGridRow(w->df, 1);
          pf.messages().expect(kDeleteLine, ui::mb::InfoOkCancel, salestest::title(19));
          w->deleteLineButton->click();
          QCOMPARE(ui::rows(w->df), rows - 1);
        }
        closeWindow(pf, w);
      } else {
        typeNumber(*w, leave == QLatin1String("typed") ? QStringLiteral("1") : QStringLiteral("4"));
      }
      if (leave == QLatin1String("typed and saved")) {
        addLine(*w, QStringLiteral("B"), QStringLiteral("g3"));
        pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, salestest::title(22));
        w->saveButton->click();
        QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
        QCOMPARE(parties(k, QStringLiteral("4")), QStringLiteral("B / B"));
      }
      if (w) QCOMPARE(w->numberBox->text(), leave == QLatin1String("typed") ? QStringLiteral("1") : QStringLiteral("4"));
      QCOMPARE(other.send(k.word + QStringLiteral(" open")), offered);
    }
    QCOMPARE(parties(k, three), left);
  }

  // Two killed copies left lines under two numbers, for "A" and for "B". C opens on A's, this copy
  // on B's, which show B as their buyer (seller). C is killed: the new-number button takes A's lines
  // and shows A, and lets go of B's, which the other copy's next window is offered at once.
  void newNumberButtonLeavesALeftover_data() { bothKinds(); }
  void newNumberButtonLeavesALeftover() {
    QFETCH(bool, sales);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    QString numbers[2];
    {
      WindowsCopy killed[2]{WindowsCopy(pf.path()), WindowsCopy(pf.path())};
      for (int i = 0; i < 2; ++i) {
        numbers[i] = killed[i].send(k.word + QStringLiteral(" open")).section(u' ', 0, 0);
        killed[i].send(k.word + QStringLiteral(" party ") + (i == 0 ? QStringLiteral("A") : QStringLiteral("B")));
        QCOMPARE(killed[i].send(k.word + QStringLiteral(" add 1 g") + QString::number(i + 1)),
                 numbers[i] + QStringLiteral(" | 1"));
      }
      for (WindowsCopy& c : killed) c.kill();
    }
    std::optional<WindowsCopy> c(std::in_place, pf.path());
    QCOMPARE(c->send(k.word + QStringLiteral(" open")), numbers[0] + QStringLiteral(" | 1"));
    const store::RunningCopy thisCopy;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    QCOMPARE(w->numberBox->text() + u'|' + w->partyBox->currentText(), numbers[1] + QStringLiteral("|B"));
    c->kill();
    w->newNumberButton->click();
    QCOMPARE(w->numberBox->text() + u'|' + w->partyBox->currentText(), numbers[0] + QStringLiteral("|A"));
    QCOMPARE(ui::rows(w->df), 2);
    WindowsCopy d(pf.path());
    QCOMPARE(d.send(k.word + QStringLiteral(" open")), numbers[1] + QStringLiteral(" | 1"));
  }

  // A killed copy left two lines for "A" under 3. This copy's window opens on them, types 4, then
  // 3 again, alone or while the other copy runs: it shows them with their header and they are this
  // copy's, so the other copy's window is offered 4 and shows none of them when 3 is typed there.
  // Then the other copy adds a line (it goes under a number of its own) and this copy saves for
  // another buyer; or the other closes its window and this copy saves; or this copy deletes a line
  // and the other saves its own: each invoice keeps its own lines and buyer.
  void aLeftoverShownIsThisCopysAlone_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("otherRuns");  // when this copy types 3 again
    QTest::addColumn<QString>("then");
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      QTest::addRow("%s, alone; the other adds, this saves", kind) << sales << false << "other adds";
      QTest::addRow("%s, the other runs; it closes, this saves", kind) << sales << true << "other closes";
      QTest::addRow("%s, the other runs; this deletes a line, the other saves", kind)
          << sales << true << "this deletes";
    }
  }
  void aLeftoverShownIsThisCopysAlone() {
    QFETCH(bool, sales);
    QFETCH(bool, otherRuns);
    QFETCH(QString, then);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    twoSavedInvoices(k);
    const QString three = QStringLiteral("3"), four = QStringLiteral("4");
    QCOMPARE(linesOfAKilledCopy(pf.path(), k), three);
    const store::RunningCopy thisCopy;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    QCOMPARE(w->numberBox->text(), three);
    typeNumber(*w, four);
    QCOMPARE(ui::rows(w->df), 1);
    std::optional<WindowsCopy> other;
    if (otherRuns) {
      other.emplace(pf.path());
      QCOMPARE(other->send(k.word + QStringLiteral(" close")), QStringLiteral("no window"));
    }
    typeNumber(*w, three);
    QCOMPARE(ui::rows(w->df), 3);
    QCOMPARE(w->partyBox->currentText(), QStringLiteral("A"));
    QVERIFY(ledger::numberHeldHere(k.headers, three));
    if (!other) other.emplace(pf.path());
    QCOMPARE(other->send(k.word + QStringLiteral(" open")), four + QStringLiteral(" | 0"));
    QCOMPARE(other->send(k.word + QStringLiteral(" number 3")), three + QStringLiteral(" | 0"));
    if (then == QLatin1String("other adds")) {
      other->send(k.word + QStringLiteral(" party A"));
      QCOMPARE(other->send(k.word + QStringLiteral(" add 1 g3")), four + QStringLiteral(" | 1"));
      w->partyBox->setEditText(QStringLiteral("B"));
      pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, salestest::title(22));
      w->saveButton->click();
      QCOMPARE(other->send(k.word + QStringLiteral(" save")), four + QStringLiteral(" | 1 | ") + kSaveNew);
      QCOMPARE(parties(k, three), QStringLiteral("B,B / B"));
      QCOMPARE(parties(k, four), QStringLiteral("A / A"));
    } else if (then == QLatin1String("other closes")) {
      QCOMPARE(other->send(k.word + QStringLiteral(" close")), kClose);
      QCOMPARE(parties(k, three), QStringLiteral("A,A / -"));
      pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, salestest::title(22));
      w->saveButton->click();
      QCOMPARE(parties(k, three), QStringLiteral("A,A / A"));
    } else {
      salestest::clickGridRow(w->df, 1);
      pf.messages().expect(kDeleteLine, ui::mb::InfoOkCancel, salestest::title(19));
      w->deleteLineButton->click();
      QCOMPARE(ui::rows(w->df), 2);
      other->send(k.word + QStringLiteral(" party B"));
      QCOMPARE(other->send(k.word + QStringLiteral(" add 1 g3")), four + QStringLiteral(" | 1"));
      QCOMPARE(other->send(k.word + QStringLiteral(" save")), four + QStringLiteral(" | 1 | ") + kSaveNew);
      QCOMPARE(parties(k, three), QStringLiteral("A / -"));
      QCOMPARE(parties(k, four), QStringLiteral("B / B"));
    }
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // Another copy changed the invoice this window shows: a line added to saved invoice 2 shown in
  // both, or lines put under the leftover 3 this window shows by a restore into the data file.
  // This window's save, line added, line change, line deletion or close-step purge then writes
  // nothing, says so and shows the invoice as it now stands.
  void writesOnlyTheRowsShown_data() { tableOfWrites({"save", "line added", "line changed", "line deleted", "purge"}); }
  void writesOnlyTheRowsShown() {
    QFETCH(bool, sales);
    QFETCH(QString, write);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    twoSavedInvoices(k);
    const bool purge = write == QLatin1String("purge");
    const QString number = purge ? QStringLiteral("3") : QStringLiteral("2");
    if (purge) {
      // The file a restore brings back holds a third line under 3.
      QCOMPARE(linesOfAKilledCopy(pf.path(), k), number);
      exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, sn, bn, khph) "
                          "VALUES ('3', 'g3', 1, 1000, 1000, 1000, 0, 'A', 'A', ?)"),
           {ledger::invoiceKind(k.headers)});
      QVERIFY(QDir().mkpath(worker::restoreFolder(pf.path())));
      QVERIFY(shell::backupDataFile(worker::restoreSource(pf.path(), 1)));
      exec(QStringLiteral("DELETE FROM t5 WHERE pn = 'g3'"));
    }
    const store::RunningCopy thisCopy;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    typeNumber(*w, number);
    QCOMPARE(ui::rows(w->df), purge ? 3 : 2);
    if (purge) {
      QCOMPARE(
          QProcess::execute(testsupport::workerProgram(), {pf.path(), QStringLiteral("restore"), QStringLiteral("1")}),
          0);
    } else {
      WindowsCopy other(pf.path());
      other.send(k.word + QStringLiteral(" open"));
      QCOMPARE(other.send(k.word + QStringLiteral(" number 2")), number + QStringLiteral(" | 1"));
      other.send(k.word + QStringLiteral(" party B"));
      QCOMPARE(other.send(k.word + QStringLiteral(" add 1 g2")), number + QStringLiteral(" | 2"));
    }
    const QString before = purge ? QStringLiteral("A,A,A / -") : QStringLiteral("B,B / B");
    QCOMPARE(parties(k, number), before);
    const QString image = testsupport::ledgerImage();
    readyWrite(pf, *w, write);
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    doWrite(*w, write);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(testsupport::ledgerImage(), image);
    QCOMPARE(parties(k, number), before);
    QVERIFY(w->isVisible());
    QCOMPARE(ui::rows(w->df), purge ? 4 : 3);
    QCOMPARE(w->partyBox->currentText(), purge ? QStringLiteral("A") : QStringLiteral("B"));
    if (purge) {
      // Shown as it now stands, the next close purges it.
      closeWindow(pf, w);
      QCOMPARE(parties(k, number), QStringLiteral(" / -"));
    }
  }

  // The other copy deleted saved invoice 2, shown in both, or added a line to it; this window then
  // writes to it as it shows it: a line added, a line chosen, changed or deleted, the invoice
  // deleted. Nothing is written; it says so and shows the number as it now stands, and the second
  // try, over what it now shows, goes through. With nothing left under the number the close step
  // closes without a word, whether the other copy still runs or has ended. A deleted invoice that
  // had a discount and tax leaves the clerk's own boxes (unticked before it was loaded), and the
  // second add stores the line without a discount or tax row.
  void staleWritesShowTheNumberAsStored_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QString>("meanwhile");  // the other copy's: "deleted" or "line added"
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("discountAndTax");  // invoice 2 had a cash discount of 10 and tax at 9 percent
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      for (const char* write : {"line added", "line chosen", "line changed", "line deleted", "invoice deleted",
                                "closed", "closed, the other ended"})
        QTest::addRow("%s, deleted, %s", kind, write) << sales << "deleted" << write << false;
      QTest::addRow("%s, deleted with its discount and tax, line added", kind) << sales << "deleted" << "line added" << true;
      QTest::addRow("%s, line added, invoice deleted", kind) << sales << "line added" << "invoice deleted" << false;
    }
  }
  void staleWritesShowTheNumberAsStored() {
    QFETCH(bool, sales);
    QFETCH(QString, meanwhile);
    QFETCH(QString, write);
    QFETCH(bool, discountAndTax);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    const store::RunningCopy thisCopy;
    auto w = windowOnInvoice2(k, discountAndTax);
    QVERIFY(w);
    QCOMPARE(ui::rows(w->df), discountAndTax ? 4 : 2);
    if (discountAndTax) {
      QVERIFY(w->discountCheck->isChecked());
      QCOMPARE(w->discountPercent->text(), QStringLiteral("10"));
      QVERIFY(w->taxCheck->isChecked());
      QCOMPARE(w->taxPercent->text(), QStringLiteral("9"));
    }
    const bool strip = write == QLatin1String("line changed") || write == QLatin1String("line deleted");
    if (strip) salestest::clickGridRow(w->df, 1);  // chosen before the other copy's write
    WindowsCopy other(pf.path());
    other.send(k.word + QStringLiteral(" open"));
    QCOMPARE(other.send(k.word + QStringLiteral(" number 2")), QStringLiteral("2 | ") + (discountAndTax ? "3" : "1"));
    const bool deleted = meanwhile == QLatin1String("deleted");
    if (deleted) {
      QCOMPARE(other.send(k.word + QStringLiteral(" delete")), QStringLiteral("| 0 | ") + kDeleteInvoice);
    } else {
      other.send(k.word + QStringLiteral(" party B"));
      QCOMPARE(other.send(k.word + QStringLiteral(" add 1 g2")), QStringLiteral("2 | 2"));
    }
    if (write == QLatin1String("closed, the other ended")) other.kill();
    const QString stored = deleted ? QStringLiteral(" / -") : QStringLiteral("B,B / B");
    QCOMPARE(parties(k, QStringLiteral("2")), stored);
    const QString image = testsupport::ledgerImage();
    if (write.startsWith(QLatin1String("closed"))) {
      closeWindow(pf, w);
      QCOMPARE(testsupport::ledgerImage(), image);
      return;
    }
    // The deletion of an invoice gone meanwhile asks nothing: there is none to delete.
    if (write != QLatin1String("line chosen") && !(deleted && write == QLatin1String("invoice deleted")))
      readyWrite(pf, *w, write, strip);
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    doWrite(*w, write);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(testsupport::ledgerImage(), image);
    QCOMPARE(w->numberBox->text(), QStringLiteral("2"));
    QCOMPARE(ui::rows(w->df), deleted ? 1 : 3);
    QCOMPARE(w->partyBox->currentText(), deleted ? QString() : QStringLiteral("B"));
    // No discount or tax row stands under the number: the boxes are unticked, after a deleted
    // invoice the clerk's own from before it was loaded.
    QVERIFY(!w->discountCheck->isChecked());
    QCOMPARE(w->discountPercent->text(), QStringLiteral("0"));
    QVERIFY(!w->taxCheck->isChecked());
    QVERIFY(w->cashOption->isChecked());
    QVERIFY(!w->numberLocked());
    // The second try acts on what the window now shows.
    if (write == QLatin1String("line added")) {
      addLine(*w, QStringLiteral("A"), QStringLiteral("g3"));
      QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
      QCOMPARE(w->numberBox->text(), QStringLiteral("2"));
      QCOMPARE(ui::rows(w->df), 2);
      QCOMPARE(parties(k, QStringLiteral("2")), QStringLiteral("A / -"));
      // Its rows: the goods line alone, no discount or tax row.
      QCOMPARE(
          value(QStringLiteral("SELECT group_concat(pn || ' ' || qu || ' ' || mo || ' ' || ba || ' ' || ra) FROM t5 "
                               "WHERE fn = '2' AND khph = ?"),
                {ledger::invoiceKind(k.headers)})
              .toString(),
          sales ? QStringLiteral("g3 -1.0 1000.0 1000.0 0.0") : QStringLiteral("g3 1.0 500.0 500.0 0.0"));
      closeWindow(pf, w);
      QCOMPARE(parties(k, QStringLiteral("2")), QStringLiteral(" / -"));
    } else if (!deleted) {
      pf.messages().expect(kDeleteInvoice, ui::mb::StopOkCancel, salestest::title(10));
      w->deleteButton->click();
      QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
      QCOMPARE(parties(k, QStringLiteral("2")), QStringLiteral(" / -"));
      QCOMPARE(ui::rows(w->df), 1);
    }
  }

  // A refused save shows the invoice as stored in every box: the party, and the discount, tax and
  // cash boxes the stored rows give, not what the clerk typed over them; the next save keeps them.
  // Boxes that already give the stored rows back stay as the clerk typed them: a discount typed as
  // the amount stored stays an amount. That showing ends with the refusal: a percent the clerk
  // types afterwards stays through the print's reload, with nothing written since, and is saved.
  void aRefusalShowsEveryBoxAsStored_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("storedAmount");  // the clerk typed the stored discount as an amount
    QTest::addColumn<bool>("printed");       // after the refusal the clerk types 20 percent and prints
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      QTest::addRow("%s, other boxes typed", kind) << sales << false << false;
      QTest::addRow("%s, the stored amount typed", kind) << sales << true << false;
      QTest::addRow("%s, other boxes typed, then 20 percent typed and printed", kind) << sales << false << true;
    }
  }
  void aRefusalShowsEveryBoxAsStored() {
    QFETCH(bool, sales);
    QFETCH(bool, storedAmount);
    QFETCH(bool, printed);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    if (printed) QVERIFY(testsupport::copyReportFiles());
    const testsupport::ReportCapture reports;
    shop();
    twoSavedInvoices(k);
    QVERIFY(discountAndTaxOnInvoice2(k, QStringLiteral("10"), QStringLiteral("-"), true));
    const store::RunningCopy thisCopy;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    typeNumber(*w, QStringLiteral("2"));
    QVERIFY(w->discountCheck->isChecked());
    QCOMPARE(w->discountPercent->text(), QStringLiteral("10"));
    QVERIFY(w->cashOption->isChecked());
    WindowsCopy other(pf.path());
    other.send(k.word + QStringLiteral(" open"));
    QCOMPARE(other.send(k.word + QStringLiteral(" number 2")), QStringLiteral("2 | 2"));
    QCOMPARE(other.send(k.word + QStringLiteral(" add 1 g2")), QStringLiteral("2 | 3"));
    w->partyBox->setEditText(QStringLiteral("B"));
    const QString amount = QString::number(goodsTotal(k, QStringLiteral("2")) / 10);  // the other copy's rebuild
    if (storedAmount) {
      w->discountPercent->setText(QStringLiteral("0"));
      w->discountAmount->setText(amount);
    } else {
      w->discountPercent->setText(QStringLiteral("20"));
      w->creditOption->setChecked(true);
    }
    const QString image = testsupport::ledgerImage();
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, salestest::title(22));
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w->saveButton->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(testsupport::ledgerImage(), image);
    QCOMPARE(ui::rows(w->df), 4);
    QCOMPARE(w->partyBox->currentText(), QStringLiteral("A"));
    QVERIFY(w->discountCheck->isChecked());
    QCOMPARE(w->discountPercent->text(), storedAmount ? QStringLiteral("0") : QStringLiteral("10"));
    QCOMPARE(w->discountAmount->text(), storedAmount ? amount : QStringLiteral("0"));
    QVERIFY(w->cashOption->isChecked());
    if (printed) {
      w->discountPercent->setFocus();
      w->discountPercent->selectAll();
      QTest::keyClicks(w->discountPercent, QStringLiteral("20"));
      w->printButton->click();
      QCOMPARE(reports.shown().size(), 1);
      QCOMPARE(w->discountPercent->text(), QStringLiteral("20"));
    }
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, salestest::title(22));
    w->saveButton->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // Saved as shown: buyer A, a cash discount of 10 (or the 20 typed after the refusal) percent of
    // the two lines.
    QCOMPARE(parties(k, QStringLiteral("2")), QStringLiteral("A,A / A"));
    const QString discount = printed ? (sales ? QStringLiteral("-400.0/-400.0") : QStringLiteral("-300.0/-300.0"))
                                     : (sales ? QStringLiteral("-200.0/-200.0") : QStringLiteral("-150.0/-150.0"));
    QCOMPARE(
        value(QStringLiteral("SELECT group_concat(mo || '/' || ba) FROM t5 WHERE fn = '2' AND khph = ? AND off = 1"),
              {ledger::invoiceKind(k.headers)})
            .toString(),
        discount);
  }

  // Another copy changed the discount, tax and payment of invoice 2 shown in both (the discount
  // unticked, the tax at 5 percent, cash): this window's print shows the invoice as stored in every
  // box, the discount, tax and cash boxes too, and its next write (the save, a line added, a line
  // changed) rebuilds the rows as they now stand, keeping the other copy's change. A commit of
  // another copy elsewhere in the file leaves the boxes as the clerk set them, a discount not yet
  // saved included, and the save stores it. So does another copy's change of the buyer alone, the
  // clerk's discount typed as the amount the stored discount row holds: the amount stays an amount.
  void aReloadShowsEveryBoxAsStored_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QString>("meanwhile");  // the other copy's: "boxes changed", "a person added", "buyer changed"
    QTest::addColumn<QString>("write");
    for (bool sales : {true, false}) {
      const char* kind = sales ? "sales" : "purchase";
      for (const char* write : {"save", "line added", "line changed"})
        QTest::addRow("%s, boxes changed, %s", kind, write) << sales << "boxes changed" << write;
      QTest::addRow("%s, a person added, save", kind) << sales << "a person added"
                                                      << "save";
      QTest::addRow("%s, buyer changed, save", kind) << sales << "buyer changed"
                                                     << "save";
    }
  }
  void aReloadShowsEveryBoxAsStored() {
    QFETCH(bool, sales);
    QFETCH(QString, meanwhile);
    QFETCH(QString, write);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    QVERIFY(testsupport::copyReportFiles());
    const testsupport::ReportCapture reports;
    shop();
    twoSavedInvoices(k);
    QVERIFY(discountAndTaxOnInvoice2(k, QStringLiteral("10"), QStringLiteral("9"), false));
    const store::RunningCopy thisCopy;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    typeNumber(*w, QStringLiteral("2"));
    QCOMPARE(ui::rows(w->df), 4);
    QVERIFY(w->discountCheck->isChecked());
    QVERIFY(w->creditOption->isChecked());
    const bool changed = meanwhile == QLatin1String("boxes changed");
    const bool buyer = meanwhile == QLatin1String("buyer changed");
    // The stored discount, 10 percent of the goods, typed as an amount.
    const QString typedAmount = QString::number(goodsTotal(k, QStringLiteral("2")) / 10);
    if (changed || buyer) {
      WindowsCopy other(pf.path());
      other.send(k.word + QStringLiteral(" open"));
      QCOMPARE(other.send(k.word + QStringLiteral(" number 2")), QStringLiteral("2 | 3"));
      if (buyer) {
        w->discountPercent->setText(QStringLiteral("0"));
        w->discountAmount->setText(typedAmount);
        other.send(k.word + QStringLiteral(" party B"));
      } else {
        other.send(k.word + QStringLiteral(" boxes - 5 cash"));
      }
      QCOMPARE(other.send(k.word + QStringLiteral(" save")), QStringLiteral("2 | ") + (buyer ? "3" : "2") +
                                                                 QStringLiteral(" | ") + kSaveChanges);
      if (changed) QCOMPARE(discountAndTaxRows(k, QStringLiteral("2")), QStringLiteral("tax 50.0 50.0 0.0"));
    } else {
      w->discountPercent->setText(QStringLiteral("20"));
      QVERIFY(testsupport::commitElsewhere({QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (3, 'C', 'c')")}));
    }
    w->printButton->click();
    QCOMPARE(reports.shown().size(), 1);
    QCOMPARE(ui::rows(w->df), changed ? 3 : 4);
    QCOMPARE(w->partyBox->currentText(), buyer ? QStringLiteral("B") : QStringLiteral("A"));
    QCOMPARE(w->discountCheck->isChecked(), !changed);
    QCOMPARE(w->discountPercent->text(), changed || buyer ? QStringLiteral("0") : QStringLiteral("20"));
    QCOMPARE(w->discountAmount->text(), buyer ? typedAmount : QStringLiteral("0"));
    QVERIFY(w->taxCheck->isChecked());
    QCOMPARE(w->taxPercent->text(), changed ? QStringLiteral("5") : QStringLiteral("9"));
    QCOMPARE(w->cashOption->isChecked(), changed);
    readyWrite(pf, *w, write);
    doWrite(*w, write);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    const double goods = goodsTotal(k, QStringLiteral("2"));
    QVERIFY(goods > 1000 || write == QLatin1String("save"));
    const auto amount = [](double x) { return QString::number(x, 'f', 1); };
    if (changed) {
      const QString tax = amount(ledger::roundHalfEven(goods * 5 / 100));
      QCOMPARE(discountAndTaxRows(k, QStringLiteral("2")), QStringLiteral("tax %1 %1 0.0").arg(tax));
    } else {
      QCOMPARE(discountAndTaxRows(k, QStringLiteral("2")).section(u' ', 0, 1),
               QStringLiteral("off -%1").arg(buyer ? typedAmount + QStringLiteral(".0") : QStringLiteral("200.0")));
    }
  }

  // The window's own write to invoice 2 (the save, a line added, changed or deleted), its discount
  // given as an amount of 600 that a percent also gives. Alone, or with another copy's commit
  // elsewhere in the file (a person added) right after it, before the window reads the invoice
  // again, the write leaves the boxes as the clerk set them: the amount stays an amount. Another
  // copy's change (its discount row removed) committed there shows in every box, the discount box
  // too. Either way the next save keeps what the boxes show. Before the add, a commit elsewhere has
  // the window read the invoice again after it, rather than take the rows the add wrote.
  void aReloadAfterTheWindowsWrite_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("meanwhile");  // the other copy's commit: "none", "discount dropped", "elsewhere"
    for (bool sales : {true, false})
      for (const char* write : {"save", "line added", "line changed", "line deleted"})
        for (const char* meanwhile : {"none", "discount dropped", "elsewhere"})
          QTest::addRow("%s, %s, %s", sales ? "sales" : "purchase", write, meanwhile) << sales << write << meanwhile;
  }
  void aReloadAfterTheWindowsWrite() {
    QFETCH(bool, sales);
    QFETCH(QString, write);
    QFETCH(QString, meanwhile);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    twoSavedInvoices(k);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, %1, khph) "
                        "VALUES ('2', 'g2', ?, 1000, 1000, 1000, 0, '1403/01/01', 'A', ?)")
             .arg(ledger::partyField(k.headers)),
         {sales ? -1 : 1, ledger::invoiceKind(k.headers)});
    QVERIFY(discountAndTaxOnInvoice2(k, QStringLiteral("10"), QStringLiteral("-"), true));
    const store::RunningCopy thisCopy;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    typeNumber(*w, QStringLiteral("2"));
    QVERIFY(w->discountCheck->isChecked());
    w->discountPercent->setText(QStringLiteral("0"));
    w->discountAmount->setText(QStringLiteral("600"));
    readyWrite(pf, *w, write);
    if (write == QLatin1String("line added"))
      QVERIFY(testsupport::commitElsewhere({QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (4, 'D', 'd')")}));
    const bool dropped = meanwhile == QLatin1String("discount dropped");
    bool committed = false;
    {
      const QString commit =
          dropped ? QStringLiteral("DELETE FROM t5 WHERE fn = '2' AND khph = %1 AND off = 1").arg(ledger::invoiceKind(k.headers))
                  : QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (3, 'C', 'c')");
      const testsupport::AtStatement atTheReading(
          QStringLiteral("^BEGIN$"),
          [&] { committed = meanwhile != QLatin1String("none") && testsupport::commitElsewhere({commit}); },
          QStringLiteral("^BEGIN IMMEDIATE$"));
      doWrite(*w, write);
      QVERIFY(atTheReading.ran());
    }
    QCOMPARE(committed, meanwhile != QLatin1String("none"));
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w->discountCheck->isChecked(), !dropped);
    QCOMPARE(w->discountPercent->text(), QStringLiteral("0"));
    QCOMPARE(w->discountAmount->text(), dropped ? QStringLiteral("0") : QStringLiteral("600"));
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, salestest::title(22));
    w->saveButton->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(discountAndTaxRows(k, QStringLiteral("2")).section(u' ', 0, 1),
             dropped ? QString() : QStringLiteral("off -600.0"));
  }

  // Writes through the window over saved invoice 2 after another copy's commit elsewhere in the
  // file (a person added): the save for buyer B, a line added for B, and the save after a line
  // added for B before that commit (the add wrote B onto the header, which the window then holds)
  // all go through without a word.
  void writesAfterACommitElsewhere_data() { tableOfWrites({"save", "line added", "line added, then save"}); }
  void writesAfterACommitElsewhere() {
    QFETCH(bool, sales);
    QFETCH(QString, write);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    const store::RunningCopy thisCopy;
    auto w = windowOnInvoice2(k);
    QVERIFY(w);
    const bool addFirst = write == QLatin1String("line added, then save");
    if (addFirst) addLine(*w, QStringLiteral("B"), QStringLiteral("g3"));
    QVERIFY(testsupport::commitElsewhere({QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (3, 'C', 'c')")}));
    if (write == QLatin1String("line added")) {
      addLine(*w, QStringLiteral("B"), QStringLiteral("g3"));
    } else {
      w->partyBox->setEditText(QStringLiteral("B"));
      pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, salestest::title(22));
      w->saveButton->click();
    }
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(parties(k, QStringLiteral("2")),
             write == QLatin1String("save") ? QStringLiteral("B / B") : QStringLiteral("B,B / B"));
  }

  // The clerk presses and releases the mouse on a line another copy deleted since the grid showed
  // it; the message takes the focus, and the window gets it back once the click is over, as a
  // window manager gives it back. The grid shows the lines as stored, the line after the gone one
  // now at the place clicked, and no line is chosen or highlighted, also with the focus back in the
  // grid: the trash asks for a line and deletes none. The next click chooses a line as ever.
  void aLineGoneLeavesNoneChosen_data() { bothKinds(); }
  void aLineGoneLeavesNoneChosen() {
    QFETCH(bool, sales);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    const store::RunningCopy thisCopy;
    auto w = windowOnInvoice2(k);
    QVERIFY(w);
    WindowsCopy other(pf.path());
    other.send(k.word + QStringLiteral(" open"));
    QCOMPARE(other.send(k.word + QStringLiteral(" number 2")), QStringLiteral("2 | 1"));
    other.send(k.word + QStringLiteral(" party A"));
    QCOMPARE(other.send(k.word + QStringLiteral(" add 1 g2")), QStringLiteral("2 | 2"));
    QCOMPARE(other.send(k.word + QStringLiteral(" add 1 g3")), QStringLiteral("2 | 3"));
    typeNumber(*w, QStringLiteral("2"));
    QCOMPARE(ui::rows(w->df), 4);
    QCOMPARE(other.send(k.word + QStringLiteral(" dropline 2")), QStringLiteral("2 | 2 | ") + kDeleteLine);
    const QString image = testsupport::ledgerImage();
    QWidget box;  // the message's own window
    box.setFocusPolicy(Qt::StrongFocus);
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"), ui::Answer::Ok, [&] {
      box.show();
      QApplication::setActiveWindow(&box);
      box.setFocus();
    });
    salestest::clickGridRow(w->df, 2);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(!w->df->hasFocus());
    box.hide();
    QApplication::setActiveWindow(w.get());
    QVERIFY(w->df->hasFocus());
    QCOMPARE(ui::rows(w->df), 3);
    QCOMPARE(ui::textMatrix(w->df, 2, 2), QStringLiteral("g3"));
    QCOMPARE(ui::currentRow(w->df), 0);
    QVERIFY(!w->df->selectionModel()->hasSelection());
    QVERIFY(w->stripId->text().isEmpty());
    QVERIFY(w->stripPieces->text().isEmpty());
    pf.messages().expect(kSelectLine, ui::mb::Stop, salestest::title(21));
    w->deleteLineButton->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(testsupport::ledgerImage(), image);
    salestest::clickGridRow(w->df, 2);
    QCOMPARE(w->stripId->text(), ui::textMatrix(w->df, 2, 0));
    QCOMPARE(w->stripGoods->currentText(), QStringLiteral("g3"));
    QVERIFY(w->df->selectionModel()->isRowSelected(1, QModelIndex()));
  }

  // A window reads a number's header and rows as one state of the file: another copy's save for
  // buyer B cannot commit between the two reads, so the buyer box and the lines shown are of one
  // invoice. Once it commits, this window's save over the header it shows is refused. Committed
  // as the reading begins, before its first statement, it is seen whole: the buyer box shows B over
  // B's lines, and the save over them keeps B.
  void aReadingIsOneStateOfTheFile_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("asItBegins");
    for (bool sales : {true, false}) {
      QTest::addRow("%s, between the header and the rows", sales ? "sales" : "purchase") << sales << false;
      QTest::addRow("%s, as the reading begins", sales ? "sales" : "purchase") << sales << true;
    }
  }
  void aReadingIsOneStateOfTheFile() {
    QFETCH(bool, sales);
    QFETCH(bool, asItBegins);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    twoSavedInvoices(k);
    const QString party = ledger::partyField(k.headers);
    const QStringList otherSave{
        QStringLiteral("UPDATE %1 SET %2 = 'B' WHERE fn = 2").arg(ledger::headerTableName(k.headers), party),
        QStringLiteral("UPDATE t5 SET %1 = 'B' WHERE fn = '2' AND khph = %2")
            .arg(party)
            .arg(ledger::invoiceKind(k.headers))};
    const store::RunningCopy thisCopy;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    bool committed = false;
    {
      const testsupport::AtStatement at(
          asItBegins ? QStringLiteral("^BEGIN$")
                     : QStringLiteral("^SELECT \\* FROM t5 WHERE fn = \\S+ AND khph = \\S+ ORDER BY id$"),
          [&] { committed = testsupport::commitElsewhere(otherSave); });
      typeNumber(*w, QStringLiteral("2"));
      QVERIFY(at.ran());
    }
    QCOMPARE(committed, asItBegins);
    if (asItBegins) {
      QCOMPARE(w->partyBox->currentText(), QStringLiteral("B"));
      pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, salestest::title(22));
      w->saveButton->click();
      QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
      QCOMPARE(parties(k, QStringLiteral("2")), QStringLiteral("B / B"));
      return;
    }
    QCOMPARE(w->partyBox->currentText(), QStringLiteral("A"));
    QCOMPARE(parties(k, QStringLiteral("2")), QStringLiteral("A / A"));
    QVERIFY(testsupport::commitElsewhere(otherSave));
    const QString image = testsupport::ledgerImage();
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, salestest::title(22));
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w->saveButton->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(testsupport::ledgerImage(), image);
    QCOMPARE(parties(k, QStringLiteral("2")), QStringLiteral("B / B"));
    QCOMPARE(w->partyBox->currentText(), QStringLiteral("B"));
  }

  // The change counter the writes go by is that of the state the window read: another copy's
  // commit just after the reading, before anything else is read, still refuses this window's save
  // over the invoice as it showed it.
  void aCommitJustAfterTheReadingIsSeen_data() { bothKinds(); }
  void aCommitJustAfterTheReadingIsSeen() {
    QFETCH(bool, sales);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    twoSavedInvoices(k);
    const store::RunningCopy thisCopy;
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    const QString otherChange =
        QStringLiteral("UPDATE t5 SET m = 999 WHERE fn = '2' AND khph = %1").arg(ledger::invoiceKind(k.headers));
    bool committed = false;
    {
      const testsupport::AtStatement afterTheReading(
          QString(), [&] { committed = testsupport::commitElsewhere({otherChange}); }, QStringLiteral("^COMMIT$"));
      typeNumber(*w, QStringLiteral("2"));
      QVERIFY(afterTheReading.ran());
    }
    QVERIFY(committed);
    const QString image = testsupport::ledgerImage();
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, salestest::title(22));
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w->saveButton->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(testsupport::ledgerImage(), image);
  }

  // The other copy's unsaved invoice 3 is saved and let go just after this window read number 3
  // (lines without a header, the other's) and before it looks again: the window shows the saved
  // invoice, not an empty number.
  void rowsAreReadAgainAfterTheMark_data() { bothKinds(); }
  void rowsAreReadAgainAfterTheMark() {
    QFETCH(bool, sales);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    shop();
    twoSavedInvoices(k);
    const store::RunningCopy thisCopy;
    WindowsCopy other(pf.path());
    QCOMPARE(other.send(k.word + QStringLiteral(" open")), QStringLiteral("3 | 0"));
    other.send(k.word + QStringLiteral(" party B"));
    QCOMPARE(other.send(k.word + QStringLiteral(" add 1 g1")), QStringLiteral("3 | 1"));
    auto w = window(k);
    QVERIFY(salestest::show(*w));
    QCOMPARE(w->numberBox->text(), QStringLiteral("4"));
    {
      const testsupport::AtStatement afterTheReading(
          QString(),
          [&] {
            other.send(k.word + QStringLiteral(" save"));
            other.send(k.word + QStringLiteral(" close"));
          },
          QStringLiteral("^COMMIT$"));
      typeNumber(*w, QStringLiteral("3"));
      QVERIFY(afterTheReading.ran());
    }
    QCOMPARE(parties(k, QStringLiteral("3")), QStringLiteral("B / B"));
    QCOMPARE(ui::rows(w->df), 2);
    QCOMPARE(w->partyBox->currentText(), QStringLiteral("B"));
  }

  // Each write checks what the window shows inside its own transaction: another copy's change of
  // the invoice committed just before the transaction begins refuses it, nothing written.
  void checksRunInsideTheWritesTransaction_data() {
    tableOfWrites({"save", "line added", "line changed", "line deleted", "invoice deleted"});
  }
  void checksRunInsideTheWritesTransaction() {
    QFETCH(bool, sales);
    QFETCH(QString, write);
    const Kind& k = sales ? kSales : kPurchase;
    testsupport::ProgramFolder pf;
    const store::RunningCopy thisCopy;
    auto w = windowOnInvoice2(k);
    QVERIFY(w);
    QCOMPARE(ui::rows(w->df), 2);
    readyWrite(pf, *w, write);
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    const QString otherChange =
        QStringLiteral("UPDATE t5 SET m = 999 WHERE fn = '2' AND khph = %1").arg(ledger::invoiceKind(k.headers));
    const QString image = testsupport::ledgerImage();
    bool committed = false;
    {
      const testsupport::AtStatement atTheBegin(QStringLiteral("^BEGIN IMMEDIATE$"),
                                                [&] { committed = testsupport::commitElsewhere({otherChange}); });
      doWrite(*w, write);
      QVERIFY(atTheBegin.ran());
    }
    QVERIFY(committed);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(parties(k, QStringLiteral("2")), QStringLiteral("A / A"));
    // Nothing but the other copy's change: undone, the ledger is as it was.
    QCOMPARE(value(QStringLiteral("SELECT group_concat(m) FROM t5 WHERE fn = '2' AND khph = ?"),
                   {ledger::invoiceKind(k.headers)})
                 .toDouble(),
             999.0);
    exec(QStringLiteral("UPDATE t5 SET m = 1000 WHERE fn = '2'"));
    QCOMPARE(testsupport::ledgerImage(), image);
  }

  // Two copies each issue 80 sales invoices through the sales window at once: every invoice is
  // whole, under its own number, with its own buyer; none is lost or issued twice.
  void twoCopiesIssuingInvoices() {
    constexpr int kEach = 80;
    testsupport::ProgramFolder pf;
    shop();
    for (const QString& tag : {QStringLiteral("a"), QStringLiteral("b")})
      for (int i = 1; i <= kEach; ++i)
        exec(QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (?, ?, ?)"),
             {i + (tag == QLatin1String("a") ? 10 : 100), worker::personName(tag, i), worker::savedAddress()});
    const QString wrong = testsupport::runSideBySide(pf.path(), QStringLiteral("sales window"), kEach);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QStringList faults = testsupport::invoiceFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t6")).toInt(), 2 * kEach);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(DISTINCT bn) FROM t6")).toInt(), 2 * kEach);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(DISTINCT fn) FROM t6")).toInt(), 2 * kEach);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2 AND off = 0 AND tax = 0")).toInt(),
             4 * kEach);
  }
};

SHOP_TEST_MAIN(TestTwoCopies)
#include "tst_two_copies.moc"
