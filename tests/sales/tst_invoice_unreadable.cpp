// Both invoice windows while the data file cannot be read: what they could not read (a new number,
// a typed invoice, a party or goods looked up, a line of the grid, the print's invoice, the stock
// of an added line) is neither shown as stored nor written over, each action of the clerk says the
// read-failure message once, and no refusal names a wrong cause; the program's own refill keeps
// what the window shows.
#include <QScopeGuard>
#include <QtTest>
#include <optional>

#include "app/windows.h"
#include "invoice/invoice_window.h"
#include "ledger/ledger_rules.h"
#include "purchase/purchase_test_support.h"
#include "sales/sales_invoice_window.h"
#include "sales/sales_test_support.h"
#include "support/commit_under_way.h"
#include "support/fixture.h"
#include "support/not_readable_now.h"
#include "support/statement_hook.h"
#include "support/wait_indicator.h"
#include "ui/look.h"
#include "support/test_main.h"

namespace {

using Now = testsupport::NotReadableNow;
using invoice::InvoiceWindow;
using testsupport::click;
using testsupport::entries;

const QString kClose = QStringLiteral("آيا از اين قسمت خارج مي شويد ؟");

// The person A, the goods N (code 5, one piece a unit, price 100) in stock, and invoice 1 of A
// saved with one line of N.
void shop(bool sales) {
  salestest::addPerson(1, QStringLiteral("A"), QStringLiteral("a1"));
  if (sales) {
    salestest::addGoods(5, QStringLiteral("N"), 1, 100);
    salestest::addPurchase(QStringLiteral("N"), 10, 50);
    salestest::addHeader(1, QStringLiteral("A"));
    salestest::addSale(QStringLiteral("1"), QStringLiteral("N"), -2, 100, 200, QStringLiteral("A"));
  } else {
    purchasetest::addGoods(5, QStringLiteral("N"), 1, 100);
    purchasetest::addHeader(1, QStringLiteral("A"));
    purchasetest::addLine(QStringLiteral("1"), QStringLiteral("N"), 2, 100, QStringLiteral("A"));
  }
}

// Every stored row a window could write: the ledger and both header tables.
QString storedImage() {
  QString image = testsupport::ledgerImage();
  for (const QString& table : {QStringLiteral("t6"), QStringLiteral("t4")}) {
    store::Query q(store::File::Data, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    while (q.next())
      for (int i = 0; i < 10; ++i) image += u'|' + q.value(i).toString();
  }
  return image;
}

using testsupport::makeUnreadable;

QString closeTitle() { return ui::blanks(23) + QStringLiteral("پيام"); }

// A check that failed leaves the window without its closing question: it is hidden instead.
auto hiddenOnFailure(QWidget* w) {
  return qScopeGuard([w] {
    if (QTest::currentTestFailed()) w->hide();
  });
}

}  // namespace

class InvoiceUnreadableTest : public QObject {
  Q_OBJECT

 public:
  // What the clerk does while the file cannot be read.
  enum What { TypedNumber, NewInvoice, PartyAndGoods, LineAndPrint, LineAdded };
  Q_ENUM(What)

 private slots:
  void initTestCase() {
    ui::setupApplication(*qApp);
    app::registerWindows();
  }

  void whatCouldNotBeReadIsNeitherShownNorWritten_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<Now::Kind>("kind");
    QTest::addColumn<What>("what");
    QTest::newRow("sales: a saved invoice typed in") << "Form16" << Now::FolderReadOnly << TypedNumber;
    QTest::newRow("purchase: a saved invoice typed in, a commit held") << "Form5" << Now::CommitHeld << TypedNumber;
    QTest::newRow("purchase: a new invoice") << "Form5" << Now::FolderReadOnly << NewInvoice;
    QTest::newRow("sales: the buyer and the goods typed") << "Form16" << Now::FolderReadOnly << PartyAndGoods;
    QTest::newRow("purchase: a line chosen, the print") << "Form5" << Now::FolderReadOnly << LineAndPrint;
    QTest::newRow("sales: a line added") << "Form16" << Now::FolderReadOnly << LineAdded;
  }
  void whatCouldNotBeReadIsNeitherShownNorWritten() {
    QFETCH(QString, form);
    QFETCH(Now::Kind, kind);
    QFETCH(What, what);
    testsupport::ProgramFolder pf;
    shop(form == QLatin1String("Form16"));
    const QString data = pf.file(QStringLiteral("data.mdb"));
    const QString stored = storedImage();
    std::optional<Now> notReadable;
    auto& messages = pf.messages();
    if (what == NewInvoice) {
      QVERIFY(makeUnreadable(data, kind, notReadable));
      messages.expectReadFailed();  // the opening, once
    }
    testsupport::openAsClerk(
        form,
        [&](QWidget* w) {
          auto* win = static_cast<InvoiceWindow*>(w);
          const auto guard = hiddenOnFailure(w);
          switch (what) {
            case TypedNumber:
              QVERIFY(makeUnreadable(data, kind, notReadable));
              messages.expectReadFailed();
              win->numberBox->selectAll();
              testsupport::type(win->numberBox, QStringLiteral("1"));
              QCOMPARE(messages.shownCount(), 1);
              // Nothing shown as if stored: no rows, no header, no total.
              QCOMPARE(ui::rows(win->df), 1);
              QCOMPARE(win->partyBox->currentText(), QString());
              QCOMPARE(win->dateBox->text(), QStringLiteral("____/__/__"));
              QCOMPARE(win->totalLabel->text(), QString());
              notReadable.reset();
              // Readable again: the save, the add and the deletion write nothing on what was not read.
              messages.expectReadFailed().expectReadFailed().expectReadFailed();
              click(win->saveButton);
              click(win->addButton);
              click(win->deleteButton);
              QCOMPARE(messages.shownCount(), 4);
              // Typed again, the number shows the invoice as stored.
              testsupport::focus(win->numberBox);
              QTest::keyClick(win->numberBox, Qt::Key_Backspace);
              testsupport::type(win->numberBox, QStringLiteral("1"));
              QCOMPARE(ui::rows(win->df), 2);
              QCOMPARE(win->partyBox->currentText(), QStringLiteral("A"));
              QCOMPARE(win->dateBox->text(), QStringLiteral("1403/02/02"));
              messages.expect(kClose, ui::mb::InfoOkCancel, closeTitle());
              break;
            case NewInvoice:
              QCOMPARE(messages.shownCount(), 1);
              QCOMPARE(win->numberBox->text(), QString());
              QCOMPARE(ui::rows(win->df), 1);
              QCOMPARE(win->partyBox->count(), 0);
              QCOMPARE(win->goodsBox->count(), 0);
              // Still unreadable: leaving the number box tries a new number again, and the save
              // writes nothing on none.
              messages.expectReadFailed().expectReadFailed();
              click(win->saveButton);
              QCOMPARE(messages.shownCount(), 3);
              notReadable.reset();
              click(win->newNumberButton);
              QCOMPARE(win->numberBox->text(), QStringLiteral("2"));
              messages.expect(kClose, ui::mb::InfoOkCancel, closeTitle());
              break;
            case PartyAndGoods:
              QVERIFY(makeUnreadable(data, kind, notReadable));
              messages.expectReadFailed().expectReadFailed();
              testsupport::typeInto(w, QStringLiteral("Combo1"), QStringLiteral("A"));
              testsupport::enter();
              testsupport::typeInto(w, QStringLiteral("Combo2"), QStringLiteral("N"));
              testsupport::enter();
              testsupport::typeInto(w, QStringLiteral("Text3"), QStringLiteral("1"));
              QCOMPARE(messages.shownCount(), 2);
              // Neither vanished as names nothing has.
              QCOMPARE(win->partyBox->currentText(), QStringLiteral("A"));
              QCOMPARE(win->goodsBox->currentText(), QStringLiteral("N"));
              notReadable.reset();
              // The add and the save say the reading failed, not that the party is missing.
              messages.expectReadFailed().expectReadFailed();
              click(win->addButton);
              click(win->saveButton);
              QCOMPARE(messages.shownCount(), 4);
              messages.expect(kClose, ui::mb::InfoOkCancel, closeTitle());
              break;
            case LineAndPrint:
              testsupport::type(win->numberBox, QStringLiteral("1"));
              QCOMPARE(ui::rows(win->df), 2);
              QVERIFY(makeUnreadable(data, kind, notReadable));
              // The grid's row chosen: its line is read as the button goes down (the row changes)
              // and as it comes up (the click); the strip shows none, and its save says why.
              messages.expectReadFailed().expectReadFailed().expectReadFailed();
              testsupport::clickRow(win->df, 1);
              QCOMPARE(win->stripId->text(), QString());
              click(win->saveLineButton);
              QCOMPARE(messages.shownCount(), 3);
              // The save cannot read whether another copy changed the header meanwhile.
              messages.expectReadFailed();
              click(win->saveButton);
              QCOMPARE(messages.shownCount(), 4);
              // The print reads the invoice again: it shows nothing and prints nothing.
              messages.expectReadFailed();
              click(win->printButton);
              QCOMPARE(messages.shownCount(), 5);
              QCOMPARE(ui::rows(win->df), 1);
              notReadable.reset();
              messages.expectReadFailed();
              click(win->saveButton);
              messages.expect(kClose, ui::mb::InfoOkCancel, closeTitle()).expectReadFailed();
              break;
            case LineAdded:
              testsupport::typeInto(w, QStringLiteral("Combo1"), QStringLiteral("A"));
              testsupport::enter();
              testsupport::typeInto(w, QStringLiteral("Combo2"), QStringLiteral("N"));
              testsupport::enter();
              testsupport::typeInto(w, QStringLiteral("Text3"), QStringLiteral("1"));
              QVERIFY(makeUnreadable(data, kind, notReadable));
              // The stock and the purchase prices checked against could not be read.
              messages.expectReadFailed();
              click(win->addButton);
              QCOMPARE(messages.shownCount(), 1);
              notReadable.reset();
              messages.expect(kClose, ui::mb::InfoOkCancel, closeTitle());
              break;
          }
        },
        15000);
    QVERIFY2(messages.allShown(), qPrintable(messages.pending()));
    QCOMPARE(storedImage(), stored);
  }

  // The refill after a window opened from this one closes is the program's own: it cannot read,
  // says nothing and keeps the lists, the party and the goods as shown, and the add goes on with
  // them once the file can be read.
  // A new number whose reading failed part-way (the next number could not be read, a number was
  // taken after the lock ended) is neither shown nor kept as this copy's: another copy may take it.
  // The program's own step, so each statement waits for itself and the later ones can read.
  void newNumberThatFailedPartWayIsLetGo() {
    testsupport::ProgramFolder pf;
    shop(true);
    Form16 w;
    QCOMPARE(w.numberBox->text(), QStringLiteral("2"));
    w.numberBox->setText(QStringLiteral("1"));  // the saved invoice: 2 is let go
    QVERIFY(!ledger::numberHeldHere(ledger::Headers::Sales, QStringLiteral("2")));
    std::optional<testsupport::CommitUnderWay> commit;
    const testsupport::AtStatement atNextNumber(QStringLiteral("fn >= ''"),
                                                [&] { commit.emplace(pf.file(QStringLiteral("data.mdb"))); });
    const testsupport::WaitIndicator indicator([&](int shown) {
      if (shown == 2) commit.reset();  // the first statement's wait ran out; the next one's ends
    });
    w.newNumberButton->click();
    QVERIFY(atNextNumber.ran());
    QCOMPARE(indicator.shown, 2);
    QCOMPARE(w.numberBox->text(), QString());
    QVERIFY(!ledger::numberHeldHere(ledger::Headers::Sales, QStringLiteral("2")));
  }

  void ownRefillThatCannotReadKeepsWhatIsShown() {
    testsupport::ProgramFolder pf;
    shop(true);
    std::optional<Now> notReadable;
    testsupport::openAsClerk(QStringLiteral("Form16"), [&](QWidget* w) {
      auto* win = static_cast<InvoiceWindow*>(w);
      const auto guard = hiddenOnFailure(w);
      testsupport::typeInto(w, QStringLiteral("Combo1"), QStringLiteral("A"));
      testsupport::enter();
      testsupport::typeInto(w, QStringLiteral("Combo2"), QStringLiteral("N"));
      testsupport::enter();
      testsupport::typeInto(w, QStringLiteral("Text3"), QStringLiteral("1"));
      QVERIFY(makeUnreadable(pf.file(QStringLiteral("data.mdb")), Now::FolderReadOnly, notReadable));
      auto* opens = new QPushButton(w);
      opens->setFocusPolicy(Qt::NoFocus);
      QObject::connect(opens, &QPushButton::clicked, w, [w] {
        ui::Window other(w);
        other.setObjectName(QStringLiteral("other"));
        testsupport::whenModal(QStringLiteral("other"), [](QWidget* o) { o->close(); });
        other.exec();
      });
      opens->show();
      click(opens);
      QCOMPARE(pf.messages().shownCount(), 0);
      QCOMPARE(entries(win->partyBox), QStringList{"A"});
      QCOMPARE(entries(win->goodsBox), QStringList{"N"});
      QCOMPARE(win->partyBox->currentText(), QStringLiteral("A"));
      QCOMPARE(win->partyCode->text(), QStringLiteral("1"));
      QCOMPARE(win->addressBox->text(), QStringLiteral("a1"));
      QCOMPARE(win->goodsBox->currentText(), QStringLiteral("N"));
      QCOMPARE(win->goodsCode->text(), QStringLiteral("5"));
      notReadable.reset();
      click(win->addButton);
      QCOMPARE(ui::rows(win->df), 2);
      pf.messages().expect(kClose, ui::mb::InfoOkCancel, closeTitle());
    });
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }
};

SHOP_TEST_MAIN(InvoiceUnreadableTest)
#include "tst_invoice_unreadable.moc"
