// The cash windows when the data file cannot be read for a while (a crash's journal in a folder
// that cannot be written now, another copy's commit held past the wait): the clerk's reading that
// fails shows no name, row or balance and opens no entry, the action says the read-failure message
// once, and no registration or deletion writes anything from it; the window's own refill after
// the person picker closes says nothing and keeps what the window shows.
#include <QApplication>
#include <QtTest>
#include <optional>

#include "app/windows.h"
#include "base/numbers.h"
#include "cash/money_entry_window.h"
#include "store/query.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/not_readable_now.h"
#include "support/widgets.h"
#include "ui/grid.h"
#include "support/test_main.h"

using cash::MoneyEntryWindow;
using store::File;
using Now = testsupport::NotReadableNow;

namespace {

const QString kReza = QStringLiteral("رضا");
const QString kAli = QStringLiteral("علي");

void exec(const QString& sql, const QVariantList& params = {}) { QVERIFY(store::exec(File::Data, sql, params)); }

// Two of each: the first name of every list (Reza, the first expense head) has rows of its own,
// so that what a failed choice of the second keeps of the first shows.
void fillShop() {
  const QString water = cash::expenseHeads().at(0), rent = cash::expenseHeads().at(1);
  for (const QString& table : {QStringLiteral("t1"), QStringLiteral("t16")}) {
    exec(QStringLiteral("INSERT INTO %1 (co, pn) VALUES (1, ?)").arg(table), {kReza});
    exec(QStringLiteral("INSERT INTO %1 (co, pn) VALUES (2, ?)").arg(table), {kAli});
  }
  const QString ledger =
      QStringLiteral("INSERT INTO t5 (bn, ra, ba, khph, fn, da) VALUES (?, ?, 0, ?, ?, '1403/01/01')");
  exec(ledger, {kReza, 900, 2, QStringLiteral("r")});
  exec(ledger, {kReza, -40, 4, QStringLiteral("o")});
  exec(ledger, {kAli, 1500, 2, QStringLiteral("7")});
  exec(ledger, {kAli, -100, 3, QStringLiteral("a")});
  exec(ledger, {kAli, 300, 5, QStringLiteral("c")});
  exec(ledger, {kAli, 200, 6, QStringLiteral("p")});
  const QString owners = QStringLiteral("INSERT INTO t17 (bn, fn, da, khph, ra) VALUES (?, ?, '1403/01/01', 0, ?)");
  exec(owners, {kReza, QStringLiteral("m"), 50});
  exec(owners, {kAli, QStringLiteral("m"), 1000});
  const QString expenses = QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES (?, ?, '1403/01/01', ?)");
  exec(expenses, {water, QStringLiteral("w"), 70});
  exec(expenses, {rent, QStringLiteral("e"), 400});
}

// Every stored row of the three tables the cash windows write.
QString storedRows() {
  QString out;
  for (const char* sql : {"SELECT quote(id), quote(bn), quote(ra), quote(khph), quote(fn), quote(da) FROM t5",
                          "SELECT quote(id), quote(bn), quote(ra), quote(khph), quote(fn), quote(da) FROM t17",
                          "SELECT quote(id), quote(costn), quote(m), quote(disc), quote(da), '' FROM t18"}) {
    store::Query q(File::Data, QLatin1String(sql) + QStringLiteral(" ORDER BY id"));
    while (q.next())
      for (int c = 0; c < 6; ++c) out += q.value(c).toString() + u'|';
    out += u'\n';
  }
  return out;
}

// The next entry of the list chosen with the arrow key, as the clerk does.
void chooseNext(MoneyEntryWindow* w) {
  w->Combo1->setFocus();
  QTest::keyClick(w->Combo1, Qt::Key_Down);
}

// From the list, with Enter: today's date, the amount, the description; the focus ends on the
// register button.
void typeEntry(MoneyEntryWindow* w, const QString& amount) {
  w->Combo1->setFocus();
  testsupport::enter();
  testsupport::enter();
  testsupport::type(amount);
  testsupport::enter();
  testsupport::type(QStringLiteral("d"));
  testsupport::enter();
  QCOMPARE(QApplication::focusWidget(), w->Command1);
}

bool showsNothingOfTheName(const MoneyEntryWindow* w) {
  return ui::rows(w->df) == 1 && w->label11->text().isEmpty() && w->Text1->text().isEmpty() &&
         !w->Command1->isEnabled() && !w->text4->isEnabled() && !w->MaskEdBox7->isEnabled() && w->Text21->isReadOnly();
}

}  // namespace

class UnreadableCashTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { app::registerWindows(); }

  // The clerk's action whose reading fails: the opening (its list), the choice of the second
  // name (its balance and statement), a registration (the balance it compares with), a deletion
  // (the guards' look at the row). It says the read-failure message once, shows nothing it could
  // not read and writes nothing; once the file can be read, a deletion with nothing to pick from
  // says the message again rather than "pick a row", and the name chosen again shows what is stored.
  void unreadableReadingShowsAndWritesNothing_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("step");
    QTest::addColumn<Now::Kind>("kind");
    // clang-format off
    QTest::newRow("receive, opening") << "Form17" << "opening" << Now::FolderReadOnly;
    QTest::newRow("receive, choice") << "Form17" << "choice" << Now::FolderReadOnly;
    QTest::newRow("owners, choice") << "Form21" << "choice" << Now::FolderReadOnly;
    QTest::newRow("opening balances, choice, a commit held") << "Form24" << "choice" << Now::CommitHeld;
    QTest::newRow("expenses, choice") << "Form25" << "choice" << Now::FolderReadOnly;
    QTest::newRow("receive, register") << "Form17" << "register" << Now::FolderReadOnly;
    QTest::newRow("owners, withdrawal") << "Form21" << "register" << Now::FolderReadOnly;
    QTest::newRow("pay, delete") << "Form26" << "delete" << Now::FolderReadOnly;
    QTest::newRow("opening balances, delete") << "Form24" << "delete" << Now::FolderReadOnly;
    // clang-format on
  }
  void unreadableReadingShowsAndWritesNothing() {
    QFETCH(QString, form);
    QFETCH(QString, step);
    QFETCH(Now::Kind, kind);
    testsupport::ProgramFolder pf;
    fillShop();
    const QString before = storedRows();
    const QString data = pf.file(QStringLiteral("data.mdb"));
    std::optional<Now> notReadable;
    const auto makeUnreadable = [&] { QVERIFY(testsupport::makeUnreadable(data, kind, notReadable)); };
    if (step == QLatin1String("opening")) makeUnreadable();
    pf.messages().expectReadFailed();
    testsupport::openAsClerk(
        form,
        [&](QWidget* top) {
          auto* w = static_cast<MoneyEntryWindow*>(top);
          if (step == QLatin1String("opening")) {
            QCOMPARE(pf.messages().shownCount(), 1);
            QCOMPARE(w->Combo1->count(), 0);
            QVERIFY(showsNothingOfTheName(w));
          } else {
            chooseNext(w);  // the first name, read
            QVERIFY(ui::rows(w->df) > 1);
          }
          if (step == QLatin1String("choice")) {
            makeUnreadable();
            chooseNext(w);
            QCOMPARE(pf.messages().shownCount(), 1);
            QCOMPARE(w->Combo1->currentIndex(), 1);
            QVERIFY(showsNothingOfTheName(w));
          }
          if (step == QLatin1String("register")) {
            chooseNext(w);
            if (w->Option2) testsupport::click(w->Option2);  // a withdrawal: asked about only above the balance
            typeEntry(w, w->Option2 ? QStringLiteral("10") : QStringLiteral("5000"));
            makeUnreadable();
            testsupport::click(w->Command1);
            QCOMPARE(pf.messages().shownCount(), 1);
            QVERIFY(w->label11->text().isEmpty());
            QVERIFY(w->Command1->isEnabled());
          }
          if (step == QLatin1String("delete")) {
            chooseNext(w);
            const int row = testsupport::rowWith(w->df, 3, form == QLatin1String("Form26") ? "p" : "c");
            testsupport::clickRow(w->df, row);
            const QString key = w->Text2->text();
            QVERIFY(!key.isEmpty());
            makeUnreadable();
            testsupport::click(w->Command3);
            QCOMPARE(pf.messages().shownCount(), 1);
            QCOMPARE(w->Text2->text(), key);
          }
          notReadable.reset();
          if (step == QLatin1String("opening") || step == QLatin1String("choice")) {
            pf.messages().expectReadFailed();
            testsupport::click(w->Command3);
            QCOMPARE(pf.messages().shownCount(), 2);
          }
          if (step == QLatin1String("choice")) {
            QTest::keyClick(w->Combo1, Qt::Key_Up);
            chooseNext(w);
            const QString name = w->Combo1->currentText();
            QCOMPARE(ui::rows(w->df) - 1, w->design().statement(name)->size());
            QVERIFY(w->Command1->isEnabled());
            if (w->design().balance) QCOMPARE(w->label11->text(), base::formatAmount(*w->design().balance(name)));
          }
        },
        15000);
    notReadable.reset();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(storedRows(), before);
  }

  // The refill on activation after the person picker closes is the program's own: when it cannot
  // read it says nothing and keeps the list, the chosen name, its balance and statement and the
  // open entry.
  void ownRefillThatCannotReadKeepsTheWindow() {
    testsupport::ProgramFolder pf;
    fillShop();
    const QString data = pf.file(QStringLiteral("data.mdb"));
    testsupport::openAsClerk(QStringLiteral("Form17"), [&](QWidget* top) {
      auto* w = static_cast<MoneyEntryWindow*>(top);
      chooseNext(w);
      chooseNext(w);
      const auto shown = [w] {
        QStringList s{QString::number(w->Combo1->count()), w->Combo1->currentText(), w->label11->text(),
                      QString::number(w->Command1->isEnabled())};
        for (int c = 0; c < 5; ++c) s << testsupport::gridColumn(w->df, c);
        return s;
      };
      const QStringList before = shown();
      QCOMPARE(before.at(1), kAli);
      std::optional<Now> notReadable;
      testsupport::whenModal(QStringLiteral("Form15"), [&](QWidget* picker) {
        QVERIFY(testsupport::makeUnreadable(data, Now::FolderReadOnly, notReadable));
        QTest::keyClick(picker->focusWidget(), Qt::Key_Escape);  // closed without a choice
      });
      testsupport::click(w->picker);
      QVERIFY(notReadable);
      QCOMPARE(pf.messages().shownCount(), 0);
      QCOMPARE(shown(), before);
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }
};

SHOP_TEST_MAIN(UnreadableCashTest)
#include "tst_unreadable_cash.moc"
