// The cash windows driven with real keys and clicks: the road of an entry from the menu item to
// the stored row, the questions and their Cancel paths, the row click and the delete guards,
// the person picker, a chosen name that disappears, and writes the store refuses.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/windows.h"
#include "base/numbers.h"
#include "cash/expenses_window.h"
#include "cash/opening_balances_window.h"
#include "cash/owner_movements_window.h"
#include "cash/pay_money_window.h"
#include "cash/receive_money_window.h"
#include "ledger/ledger_rules.h"
#include "masterdata/person_picker.h"
#include "shell/main_window.h"
#include "store/query.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/widgets.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using cash::MoneyEntryWindow;
using store::File;
using ui::blanks;
using testsupport::gridColumn;

namespace {

// Texts and titles the windows are expected to pass to the message hook. Several carry leading or
// trailing blanks from ui::blanks, and each expectation compares them whole, so a changed count of
// blanks in a window's message fails the test.
const QString kMessage = QStringLiteral("پيام");
const QString kAli = QStringLiteral("علي");
const QString kReza = QStringLiteral("رضا");
const QString kToday = QStringLiteral("1403/05/10");
const QString kIncomplete = QStringLiteral("لطفاً کليه اطلاعات درخواستي را وارد نماييد") + blanks(1);
const QString kBadNumber = QStringLiteral("عدد را بصورت صحيح وارد نماييد");
const QString kReceiveOver =
    QStringLiteral("مبلغ واريزي شخص انتخاب شده بيشتر از بدهي ايشان مي باشد. آيا ثبت انجام شود ؟");
const QString kPayOver =
    QStringLiteral("مبلغ پرداختي به شخص انتخاب شده بيشتر از طلب ايشان مي باشد. آيا ثبت انجام شود ؟");
const QString kConfirmReceipt = QStringLiteral("ثبت دريافت انجام شود ؟");
const QString kConfirmPayment = QStringLiteral("ثبت پرداخت انجام شود ؟");
const QString kReceived = blanks(1) + QStringLiteral("دريافت با موفقيت ثبت شد");
const QString kPaid = blanks(1) + QStringLiteral("پرداخت با موفقيت ثبت شد");
const QString kNotReceived = QStringLiteral("از اين قسمت فقط وجوه واريز شده قابل حذف مي باشند");
const QString kDeleteReceipt = QStringLiteral("آيا دريافت انتخاب شده حذف شود؟") + blanks(1);
const QString kDeletePayment = QStringLiteral("آيا پرداخت انتخاب شده حذف شود؟") + blanks(1);
const QString kNoPick17 = QStringLiteral("پرداخت مورد نظر را از جدول انتخاب نماييد");
const QString kWarning = QStringLiteral("اخطار");
const QString kConfirm = QStringLiteral("ثبت انجام شود ؟");
const QString kDone = blanks(1) + QStringLiteral("ثبت با موفقيت انجام شد");
const QString kDeleteRow = QStringLiteral("آيا رديف انتخاب شده حذف شود؟") + blanks(1);
const QString kWithdrawalOver =
    QStringLiteral("مبلغ برداشت شخص انتخاب شده بيشتر از مانده موجودي ايشان مي باشد. آيا ثبت انجام شود ؟");
const QString kElectricity = QStringLiteral("هزينه برق");

// The table name is spliced into the SQL text and only the two values are bound. A failed insert
// records a failure through QVERIFY, which returns from this helper only, so the calling test goes
// on and reports the follow-on failures too.
void addPerson(const QString& table, int co, const QString& name) {
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO %1 (co, pn) VALUES (?, ?)").arg(table), {co, name}));
}

// Every seeded row gets ba 0 and the fixed date '1403/01/01', never kToday, so a row that carries
// today's date can only come from a registration. kind goes into khph, and fn defaults to "r".
void addLedgerRow(const QString& bn, double ra, int kind, const QString& fn = QStringLiteral("r")) {
  QVERIFY(store::exec(File::Data,
                      QStringLiteral("INSERT INTO t5 (bn, ra, ba, khph, fn, da) VALUES (?, ?, 0, ?, ?, '1403/01/01')"),
                      {bn, ra, kind, fn}));
}

// Reads count(*) through store::scalar. QVariant::toInt turns a missing value into 0.
int count(const QString& table) {
  return store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

using testsupport::showActive;

// Runs `act` on the modal window named `name` once it is the active modal window.
void whenModal(const QString& name, std::function<void(QWidget*)> act, int triesLeft = 300) {
  // Each try arms the next through a single-shot timer, 10 ms apart. The caller must call this
  // before the action that opens the window, because that action blocks in the window's own event
  // loop. With the default 300 tries it waits about three seconds, then closes whatever modal
  // window is active, so a window that never appears cannot hang the test.
  QTimer::singleShot(10, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->objectName() == name && w->isVisible()) {
      // act may close or destroy the window, for example by Escape. The QPointer becomes null on
      // destruction, so the close below only touches a window that still exists.
      QPointer<QWidget> guard = w;
      act(w);
      if (guard && guard->isVisible()) guard->close();  // a failed check returned early
    } else if (triesLeft > 0) whenModal(name, act, triesLeft - 1);
    else if (w) w->close();
  });
}

// Sends one key click per character. The key code is the upper-cased character's code point and
// the event text is the character itself, so a box that reads the text also gets characters with
// no Qt::Key of their own, such as Persian digits.
void type(QWidget* box, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Return goes to whatever has focus, so each call follows the focus chain the window sets up
// rather than naming a box.
void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

// Chooses the list's entry with the arrow keys, as the user does; the entry already chosen is
// chosen again as with the mouse.
void choose(QComboBox* list, const QString& name) {
  // A name missing from the list fails the check below and leaves the list untouched.
  const int target = list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  QVERIFY2(target >= 0, qPrintable(name));
  list->setFocus();
  // When the target is already current, arrow keys would not move and no activation would follow.
  // The activated signal is emitted by hand so the window fills as it would after a real choice.
  if (list->currentIndex() == target) {
    emit list->activated(target);
    return;
  }
  while (list->currentIndex() < target) QTest::keyClick(list, Qt::Key_Down);
  while (list->currentIndex() > target) QTest::keyClick(list, Qt::Key_Up);
}

// row counts grid rows with the header as row 0, so model row row - 1 is clicked, and col defaults
// to 2. The cell is scrolled into view first so the centre of its visual rect lies inside the
// viewport and the click lands on it.
void clickRow(ui::Grid* df, int row, int col = 2) {
  const QModelIndex cell = df->model()->index(row - 1, col);
  df->scrollTo(cell);
  QTest::mouseClick(df->viewport(), Qt::LeftButton, {}, df->visualRect(cell).center());
}

// From the list: Enter to the date box (today's date), Enter to the amount box, the amount,
// Enter to the description, the description, Enter to the register button.
void typeEntry(MoneyEntryWindow& w, const QString& amount, const QString& description) {
  // Focus is put on the list first, so the first Return starts from the list whatever had focus
  // before. A failed check here returns from this helper only, and the caller's later checks
  // report what follows.
  w.Combo1->setFocus();
  enter();
  QCOMPARE(QApplication::focusWidget(), w.MaskEdBox7);
  QCOMPARE(w.MaskEdBox7->text(), kToday);
  enter();
  QCOMPARE(QApplication::focusWidget(), w.text4);
  QCOMPARE(w.text4->text(), QStringLiteral("0"));  // selected: typing replaces it
  type(w.text4, amount);
  enter();
  QCOMPARE(QApplication::focusWidget(), w.Text21);
  type(w.Text21, description);
  enter();
  QCOMPARE(QApplication::focusWidget(), w.Command1);
}

// A click on the option's round mark, which stands at its right edge.
void clickOption(QRadioButton* option) {
  // width() - 8 hits the mark because initTestCase sets a right-to-left layout, which puts the
  // mark at the right edge. The check confirms that the click really chose the option.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->width() - 8, option->height() / 2));
  QVERIFY(option->isChecked());
}

// The state a window is in after a registration, a deletion or a Cancel at the first question. All
// eight conditions must hold: the register button, amount and date disabled; the description
// read-only; and the amount, description, date and Text2 emptied. A false result does not tell
// which condition failed.
bool entryClosed(const MoneyEntryWindow& w) {
  return !w.Command1->isEnabled() && !w.text4->isEnabled() && !w.MaskEdBox7->isEnabled() && w.Text21->isReadOnly() &&
         w.text4->text().isEmpty() && w.Text21->text().isEmpty() && w.MaskEdBox7->isBlank() &&
         w.Text2->text().isEmpty();
}

// What a statement grid shows, row by row: every cell and the amount's colour.
QStringList gridShown(const ui::Grid* df) {
  // Row 0 is the header and is left out, so grid row r reads model row r - 1 for the colour of
  // column 4. Adding that colour lets two fills that agree on every text still differ when an
  // amount is coloured differently.
  QStringList out;
  for (int r = 1; r < ui::rows(df); ++r) {
    QStringList cells;
    for (int c = 0; c < ui::cols(df); ++c) cells << ui::textMatrix(df, r, c);
    cells << df->model()->data(df->model()->index(r - 1, 4), Qt::BackgroundRole).value<QColor>().name();
    out << cells.join(u'|');
  }
  return out;
}

}  // namespace

class CashWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The right-to-left direction is set before any window is built, and clickOption and the
    // option-box clicks depend on where it puts the marks. registerWindows is called before the
    // tests build windows by name through ui::createWindow.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    app::registerWindows();
  }

  // The receipt from the menu item "دريافت وجه": choice, keys, confirmation, stored row, closed entry.
  void receiptRoadFromMenu() {
    testsupport::ProgramFolder pf;
    // Two names make the list hold 2 entries, and only kAli gets a ledger row. That row is a khph
    // 2 row with fn "7", which the grid shows in column 3.
    addPerson(QStringLiteral("t1"), 1, kReza);
    addPerson(QStringLiteral("t1"), 2, kAli);
    addLedgerRow(kAli, 1500, 2, QStringLiteral("7"));
    Form1 main;
    QVERIFY(showActive(&main));
    bool driven = false;
    // The callback drives the window that the menu action opens. trigger() below stays in that
    // window's modal loop until the Escape inside the callback closes it.
    whenModal(QStringLiteral("Form17"), [&](QWidget* top) {
      auto& w = *static_cast<MoneyEntryWindow*>(top);
      QVERIFY(QTest::qWaitForWindowActive(&w));
      QCoreApplication::processEvents();
      QCOMPARE(w.windowTitle(), blanks(52) + QStringLiteral("دريافت وجه"));
      QCOMPARE(QApplication::focusWidget(), w.Combo1);
      // Nothing is chosen on opening, so the date box and the register button stay disabled until
      // a choice is made.
      QCOMPARE(w.Combo1->currentIndex(), -1);
      QCOMPARE(w.Combo1->count(), 2);
      QVERIFY(!w.Command1->isEnabled() && !w.MaskEdBox7->isEnabled());
      choose(w.Combo1, kAli);
      // label11 shows the balance grouped and Text1 shows the same value plain. Here that is 1500
      // from the one khph 2 row.
      QCOMPARE(w.label11->text(), QStringLiteral("1,500"));
      QCOMPARE(w.Text1->text(), QStringLiteral("1500"));
      QCOMPARE(gridColumn(w.df, 3), QStringList{QStringLiteral("فاكتور فروش شماره :  7")});
      typeEntry(w, QStringLiteral("1,000"), QStringLiteral("نقد"));
      QCOMPARE(w.text4->shownText(), QStringLiteral("1,000"));
      // Expectations are consumed in order: the confirmation first, then the success notice. Each
      // title is a fixed count of blanks before kMessage.
      pf.messages().expect(kConfirmReceipt, ui::mb::OkCancel, blanks(16) + kMessage);
      pf.messages().expect(kReceived, ui::mb::Ok, kMessage);
      enter();
      QVERIFY(entryClosed(w));
      // The balance after the receipt is 1500 - 1000 = 500. The grid gains row 2, and the receipt
      // shows in parentheses because it is stored negative.
      QCOMPARE(w.label11->text(), QStringLiteral("500"));
      QCOMPARE(gridColumn(w.df, 1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
      QCOMPARE(gridColumn(w.df, 4).last(), QStringLiteral("(1,000)"));
      QTest::keyClick(w.df, Qt::Key_Escape);  // closes the window
      driven = true;
    });
    // driven is set only at the end of the callback, so it stays false if the window never became
    // modal or a check returned early.
    main.findChild<QAction*>(QStringLiteral("bbbb"))->trigger();
    QVERIFY(driven);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // khph = 3 selects only the new receipt, because the seeded row has khph 2. The second next()
    // proves that exactly one such row was written.
    store::Query q(File::Data, QStringLiteral("SELECT bn, ra, khph, fn, da, ba, off FROM t5 WHERE khph = 3"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), kAli);
    QCOMPARE(q.value(1).toDouble(), -1000.0);
    QCOMPARE(q.value(3).toString(), QStringLiteral("نقد"));
    QCOMPARE(q.value(4).toString(), kToday);
    QCOMPARE(q.value(5).toDouble(), 0.0);
    QVERIFY(!q.next());
  }

  // A payment to a person owed nothing asks the over-payment question; the stored row is then
  // picked from the grid and deleted.
  void paymentAndDelete() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    Form26 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    // A person with no rows has balance 0, so any payment is larger than what is owed to them.
    QCOMPARE(w.label11->text(), QStringLiteral("0"));
    typeEntry(w, QStringLiteral("1500"), QStringLiteral("x"));
    // The over-payment question comes before the confirmation, and both are answered Ok by
    // default. The balance then rises by the payment, 0 + 1500 = 1,500, and the row is stored
    // positive with khph 6.
    pf.messages().expect(kPayOver, ui::mb::OkCancel, blanks(53) + kMessage);
    pf.messages().expect(kConfirmPayment, ui::mb::OkCancel, blanks(16) + kMessage);
    pf.messages().expect(kPaid, ui::mb::Ok, kMessage);
    enter();
    QCOMPARE(w.label11->text(), QStringLiteral("1,500"));
    QCOMPARE(store::scalar(File::Data, QStringLiteral("SELECT ra FROM t5 WHERE khph = 6")).toDouble(), 1500.0);

    // A row click loads that row into the boxes and puts the grid's column 0 into Text2. It also
    // locks the entry, so the register button and the amount box are disabled while a stored row
    // is shown.
    clickRow(w.df, 1);
    QCOMPARE(w.text4->text(), QStringLiteral("1500"));
    QCOMPARE(w.Text21->text(), QStringLiteral("x"));
    QCOMPARE(w.MaskEdBox7->text(), kToday);
    QCOMPARE(w.Text2->text(), ui::textMatrix(w.df, 1, 0));
    QVERIFY(!w.Command1->isEnabled() && !w.text4->isEnabled());
    pf.messages().expect(kDeletePayment, ui::mb::OkCancel, blanks(18) + kMessage);
    // Accepting kDeletePayment removes the only t5 row. The balance returns to 0 and the grid
    // keeps only its header.
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QCOMPARE(count(QStringLiteral("t5")), 0);
    QCOMPARE(w.label11->text(), QStringLiteral("0"));
    QCOMPARE(ui::rows(w.df), 1);
    QVERIFY(entryClosed(w));
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // Cancel at each question of the receive window, and the delete guards before the question.
  void cancels() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addLedgerRow(kAli, 1500, 2);
    // The balance at the choice is 1500 - 100 = 1,400. The -100 row with khph 3 is the receipt
    // that the delete guards below may remove.
    addLedgerRow(kAli, -100, 3, QStringLiteral("old"));
    Form17 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    QCOMPARE(w.label11->text(), QStringLiteral("1,400"));

    // Message 1, Cancel: the entry closes.
    typeEntry(w, QStringLiteral("10"), QString());
    pf.messages().expect(kIncomplete, ui::mb::OkCancel, blanks(18) + kMessage, ui::Answer::Cancel);
    enter();
    QVERIFY(entryClosed(w));

    // Message 3, Cancel: back to the amount box, the boxes kept.
    choose(w.Combo1, kAli);
    // 2000 is above the 1,400 owed, so kReceiveOver comes first. Cancel returns the focus to the
    // amount box with the typed text kept.
    typeEntry(w, QStringLiteral("2000"), QStringLiteral("d"));
    pf.messages().expect(kReceiveOver, ui::mb::OkCancel, blanks(53) + kMessage, ui::Answer::Cancel);
    enter();
    QCOMPARE(QApplication::focusWidget(), w.text4);
    QCOMPARE(w.text4->text(), QStringLiteral("2000"));
    QCOMPARE(w.Text21->text(), QStringLiteral("d"));

    // Message 4, Cancel: to the list, the boxes kept.
    pf.messages().expect(kReceiveOver, ui::mb::OkCancel, blanks(53) + kMessage);
    pf.messages().expect(kConfirmReceipt, ui::mb::OkCancel, blanks(16) + kMessage, ui::Answer::Cancel);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.Combo1);
    QCOMPARE(w.text4->text(), QStringLiteral("2000"));
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(count(QStringLiteral("t5")), 2);

    // Delete: nothing picked; a sales row (amount above 0); the receipt, Cancel at the question.
    pf.messages().expect(kNoPick17, ui::mb::Ok, blanks(21) + kMessage + blanks(1));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    clickRow(w.df, 1);
    QCOMPARE(w.text4->text(), QStringLiteral("1500"));
    pf.messages().expect(kNotReceived, ui::mb::Ok, blanks(29) + kMessage + blanks(1));
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QVERIFY(!w.Text2->text().isEmpty());  // the picked row stays shown
    clickRow(w.df, 2);
    QCOMPARE(w.text4->text(), QStringLiteral("-100"));
    pf.messages().expect(kDeleteReceipt, ui::mb::OkCancel, blanks(18) + kMessage, ui::Answer::Cancel);
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QVERIFY(entryClosed(w));
    QCOMPARE(count(QStringLiteral("t5")), 2);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // The amount as typed: the box's own check on leaving, then the register step's one parse.
  void amounts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("boxRefuses");  // the check on leaving the box sets it to "0"
    QTest::addColumn<double>("stored");    // 0: message 2, nothing stored
    // Grouped and Persian digits are accepted and stored. Zero, negative and 17-digit amounts pass
    // the box but are refused at registration with kBadNumber. A slash and the Persian grouping
    // sign are refused by the box itself when it is left, which turns the box back to "0", and
    // that "0" is then refused at registration too.
    QTest::newRow("grouped") << QStringLiteral("1,500") << false << 1500.0;
    QTest::newRow("persian digits") << QStringLiteral("۱۵۰۰") << false << 1500.0;
    QTest::newRow("zero") << QStringLiteral("0") << false << 0.0;
    QTest::newRow("negative") << QStringLiteral("-5") << false << 0.0;
    QTest::newRow("17 digits") << QStringLiteral("12345678901234567") << false << 0.0;
    QTest::newRow("slash") << QStringLiteral("12/5") << true << 0.0;
    QTest::newRow("persian grouping") << QStringLiteral("۱٬۵۰۰") << true << 0.0;
  }
  void amounts() {
    QFETCH(QString, typed);
    QFETCH(bool, boxRefuses);
    QFETCH(double, stored);
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    // A 1e16 sale keeps the accepted 1500 below what is owed, so no kReceiveOver question comes
    // between the click and the confirmation.
    addLedgerRow(kAli, 1e16, 2);
    Form17 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    // The box's own refusal is the first message and comes on the Return that leaves the amount
    // box. It must be queued before that Return.
    if (boxRefuses) pf.messages().expect(kBadNumber, ui::mb::Ok, kMessage);
    w.Combo1->setFocus();
    // Two Returns move from the list to the date box and then to the amount box, as in typeEntry
    // but without its checks.
    enter();
    enter();
    type(w.text4, typed);
    enter();
    if (boxRefuses) {
      QCOMPARE(w.text4->text(), QStringLiteral("0"));
      QCOMPARE(QApplication::focusWidget(), w.text4);
      // The refused box keeps the focus, so the description box is focused by hand before typing
      // into it.
      w.Text21->setFocus();
    }
    type(w.Text21, QStringLiteral("d"));
    if (stored > 0) {
      pf.messages().expect(kConfirmReceipt, ui::mb::OkCancel, blanks(16) + kMessage);
      pf.messages().expect(kReceived, ui::mb::Ok, kMessage);
    } else {
      pf.messages().expect(kBadNumber, ui::mb::Ok, kMessage);
    }
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // The seed row plus the receipt when stored, otherwise the seed row alone. The receipt is
    // stored negative, so -stored is compared.
    QCOMPARE(count(QStringLiteral("t5")), stored > 0 ? 2 : 1);
    if (stored > 0)
      QCOMPARE(store::scalar(File::Data, QStringLiteral("SELECT ra FROM t5 WHERE khph = 3")).toDouble(), -stored);
    else QCOMPARE(QApplication::focusWidget(), w.text4);
  }

  // A date that is no valid date never reaches the ledger; a 51st description letter is not taken.
  void invalidDateAndLongDescription() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addLedgerRow(kAli, 1000, 2);
    Form17 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    // 51 letters are typed, but the description box takes no more than 50.
    typeEntry(w, QStringLiteral("10"), QString(51, QLatin1Char('x')));
    QCOMPARE(w.Text21->text().size(), 50);
    // setText changes the date without the focus chain, so the focus is still on the register
    // button when Return is pressed.
    w.MaskEdBox7->setText(QStringLiteral("1403/13/01"));  // the focus is on the register button
    pf.messages().expect(QStringLiteral("تاريخ را بصورت صحيح وارد نماييد"), ui::mb::Ok, kMessage);
    enter();
    // The refused date sends the focus back to the date box. Nothing is written, so t5 holds only
    // the seeded row.
    QCOMPARE(QApplication::focusWidget(), w.MaskEdBox7);
    QCOMPARE(w.MaskEdBox7->text(), kToday);  // entering the date box puts today's date in
    QCOMPARE(count(QStringLiteral("t5")), 1);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // The "..." button: the picked person is chosen in the list, and the grid still takes clicks.
  void backFromPicker_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("receive") << QStringLiteral("Form17");
    QTest::newRow("pay") << QStringLiteral("Form26");
    QTest::newRow("opening") << QStringLiteral("Form24");
  }
  void backFromPicker() {
    QFETCH(QString, form);
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addPerson(QStringLiteral("t1"), 2, kReza);
    // Only kReza has a row, so after the picker chooses kReza the grid has one row to click.
    addLedgerRow(kReza, -100, 4);
    // createWindow is given the form name from the data row. The unique_ptr owns the window and
    // deletes it when the test ends.
    std::unique_ptr<MoneyEntryWindow> w(static_cast<MoneyEntryWindow*>(ui::createWindow(form, nullptr)));
    QVERIFY(showActive(w.get()));
    QVERIFY(w->picker);
    // Column 0 of the picker's grid holds the co value, and "2" matches kReza as added above. The
    // click on that row ends the picker; if no row matches, whenModal closes the picker after the
    // callback.
    whenModal(QStringLiteral("Form15"), [](QWidget* p) {
      auto* df = static_cast<Form15*>(p)->df;
      for (int r = 1; r < ui::rows(df); ++r)
        if (ui::textMatrix(df, r, 0) == QLatin1String("2")) clickRow(df, r, 1);
    });
    QTest::mouseClick(w->picker, Qt::LeftButton);
    // No modal window remains, so the picker closed before mouseClick returned. The list and the
    // grid refilled for kReza.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w->Combo1->currentText(), kReza);
    QVERIFY(w->Command1->isEnabled());
    QVERIFY(w->df->isEnabled());
    QCOMPARE(ui::rows(w->df), 2);
    clickRow(w->df, 1);
    QCOMPARE(w->text4->text(), QStringLiteral("-100"));
    QVERIFY(!w->Text2->text().isEmpty());
  }

  // After a registration the grid and the balance show what a fresh fill shows: when nothing
  // else was written since the choice, and when another copy wrote in between (a row of the
  // chosen name added, changed or deleted, or a row of someone else).
  void registrationShowsWhatAFreshFillShows_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("between");  // the other copy's write after the choice; "" none
    // %1 takes a quoted name. Each added row is a khph 6 row of 700 dated after the seeded rows.
    const QString ledgerRow = QStringLiteral("INSERT INTO t5 (bn, ra, ba, khph, fn, da) VALUES (%1, 700, 0, 6, 'o', "
                                             "'1403/02/01')");
    QTest::newRow("receive") << QStringLiteral("Form17") << QString();
    QTest::newRow("receive, a row added") << QStringLiteral("Form17") << ledgerRow.arg(QStringLiteral("'علي'"));
    QTest::newRow("receive, a row changed")
        << QStringLiteral("Form17") << QStringLiteral("UPDATE t5 SET ra = ra - 1 WHERE id = (SELECT MAX(id) FROM t5)");
    QTest::newRow("receive, a row deleted")
        << QStringLiteral("Form17") << QStringLiteral("DELETE FROM t5 WHERE id = (SELECT MIN(id) FROM t5)");
    QTest::newRow("receive, someone else's row") << QStringLiteral("Form17") << ledgerRow.arg(QStringLiteral("'رضا'"));
    QTest::newRow("pay") << QStringLiteral("Form26") << QString();
    // "fractions" is a marker, not SQL. The test body turns it into two extra rows of 0.1 and 0.2
    // and then clears it.
    QTest::newRow("pay, amounts with fractions")
        << QStringLiteral("Form26") << QStringLiteral("fractions");
    QTest::newRow("opening balances") << QStringLiteral("Form24") << QString();
    QTest::newRow("owners") << QStringLiteral("Form21") << QString();
    QTest::newRow("owners, a row added")
        << QStringLiteral("Form21")
        << QStringLiteral("INSERT INTO t17 (bn, fn, da, khph, ra) VALUES ('علي', 'o', '1403/02/01', 1, -40)");
    QTest::newRow("expenses") << QStringLiteral("Form25") << QString();
    QTest::newRow("expenses, a row deleted")
        << QStringLiteral("Form25") << QStringLiteral("DELETE FROM t18 WHERE id = (SELECT MIN(id) FROM t18)");
  }
  void registrationShowsWhatAFreshFillShows() {
    QFETCH(QString, form);
    QFETCH(QString, between);
    testsupport::ProgramFolder pf;
    // kAli is added to t1 and to t16 so that every window in the data rows can choose kAli. The t5
    // rows mix khph 2, 3, 4 and 6 and include one kReza row.
    addPerson(QStringLiteral("t1"), 1, kAli);
    addPerson(QStringLiteral("t1"), 2, kReza);
    addPerson(QStringLiteral("t16"), 1, kAli);
    addLedgerRow(kAli, 100000, 2, QStringLiteral("7"));
    addLedgerRow(kAli, -300, 3, QStringLiteral("a"));
    addLedgerRow(kReza, 900, 6, QStringLiteral("b"));
    addLedgerRow(kAli, -50, 4, QStringLiteral("c"));
    addLedgerRow(kAli, 500, 6, QStringLiteral("d"));
    // Three rows in t17 (100, 200, 300) and three in t18 (10, 20, 30), all on the seeded date.
    for (int i = 0; i < 3; ++i) {
      QVERIFY(store::exec(File::Data,
                          QStringLiteral("INSERT INTO t17 (bn, fn, da, khph, ra) VALUES (?, 'm', '1403/01/01', 0, ?)"),
                          {kAli, 100 * (i + 1)}));
      QVERIFY(store::exec(File::Data,
                          QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES (?, 'e', '1403/01/01', ?)"),
                          {kElectricity, 10 * (i + 1)}));
    }
    std::unique_ptr<MoneyEntryWindow> w(static_cast<MoneyEntryWindow*>(ui::createWindow(form, nullptr)));
    QVERIFY(showActive(w.get()));
    // The fractional rows go in after the window is shown but before the choice, so the choice's
    // fill includes them. Clearing between leaves no SQL to run.
    if (between == QLatin1String("fractions")) {  // amounts a registration's whole amount does not move exactly
      addLedgerRow(kAli, 0.1, 6);
      addLedgerRow(kAli, 0.2, 6);
      between.clear();
    }
    // Form25 lists expense heads, so it chooses kElectricity; every other window chooses kAli.
    const QString name = form == QLatin1String("Form25") ? kElectricity : kAli;
    choose(w->Combo1, name);
    const int rowsBefore = ui::rows(w->df);
    // The write runs after the choice and before the registration, standing for another copy's
    // write.
    if (!between.isEmpty()) QVERIFY(store::exec(File::Data, between));
    // setMessageHook returns the hook it replaces. Every question is answered Ok here and the old
    // hook is put back afterwards, so these calls bypass pf's expectation list.
    const ui::MessageHook script =
        ui::setMessageHook([](const QString&, int, const QString&) { return ui::Answer::Ok; });
    // The boxes are set directly, without the focus chain. Date, amount and description are all
    // filled so the registration passes its checks.
    w->MaskEdBox7->setText(kToday);
    w->text4->setText(QStringLiteral("1000"));
    w->Text21->setText(QStringLiteral("new"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ui::setMessageHook(script);
    QVERIFY(entryClosed(*w));
    // The count can stay level when the write in between deleted a row: 5 rows before, one deleted
    // and one registered, still 5. So only a drop is refused.
    QVERIFY(ui::rows(w->df) > rowsBefore - 1);
    QCOMPARE(ui::textMatrix(w->df, ui::rows(w->df) - 1, 3), QStringLiteral("new"));
    // After the registration the grid's current row is 0, the header.
    QCOMPARE(ui::currentRow(w->df), 0);
    const QStringList shown = gridShown(w->df);
    const QString balance = w->label11->text();
    // flxread refills the grid from the store. Equal shown text, and equal colours, mean the
    // update after registration matched a fresh fill.
    w->flxread();
    QCOMPARE(shown, gridShown(w->df));
    // Windows whose design has a balance function are compared against it. Form17 is also compared
    // against the ledger's own balanceOf.
    if (w->design().balance) QCOMPARE(balance, base::formatAmount(*w->design().balance(name)));
    if (form == QLatin1String("Form17")) QCOMPARE(balance, base::formatAmount(*ledger::balanceOf(kAli)));
  }

  // After a deletion likewise: the row taken out of the grid, the others numbered again, when
  // nothing else was written; what a fresh fill shows when another copy wrote in between.
  void deletionShowsWhatAFreshFillShows_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("description");  // of the row deleted
    QTest::addColumn<QString>("between");
    QTest::newRow("receive") << QStringLiteral("Form17") << QStringLiteral("a") << QString();
    QTest::newRow("receive, a row added")
        << QStringLiteral("Form17") << QStringLiteral("a")
        << QStringLiteral("INSERT INTO t5 (bn, ra, ba, khph, fn, da) VALUES ('علي', -70, 0, 3, 'o', '1403/02/01')");
    QTest::newRow("pay") << QStringLiteral("Form26") << QStringLiteral("d") << QString();
    QTest::newRow("owners") << QStringLiteral("Form21") << QStringLiteral("m") << QString();
    QTest::newRow("expenses") << QStringLiteral("Form25") << QStringLiteral("e") << QString();
    QTest::newRow("expenses, a row changed")
        << QStringLiteral("Form25") << QStringLiteral("e")
        << QStringLiteral("UPDATE t18 SET m = 5 WHERE id = (SELECT MAX(id) FROM t18)");
  }
  void deletionShowsWhatAFreshFillShows() {
    QFETCH(QString, form);
    QFETCH(QString, description);
    QFETCH(QString, between);
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addPerson(QStringLiteral("t16"), 1, kAli);
    addLedgerRow(kAli, 100000, 2, QStringLiteral("7"));
    addLedgerRow(kAli, -300, 3, QStringLiteral("a"));
    addLedgerRow(kAli, 500, 6, QStringLiteral("d"));
    addLedgerRow(kAli, -20, 3, QStringLiteral("f"));
    for (int i = 0; i < 3; ++i) {
      // Only the t17 row with i == 1 has fn "m" (amount 200), and only the t18 row with i == 0 has
      // disc "e" (amount -10). Every other row has "x", so the description marks a single row.
      QVERIFY(store::exec(File::Data,
                          QStringLiteral("INSERT INTO t17 (bn, fn, da, khph, ra) VALUES (?, ?, '1403/01/01', 0, ?)"),
                          {kAli, i == 1 ? QStringLiteral("m") : QStringLiteral("x"), 100 * (i + 1)}));
      QVERIFY(store::exec(File::Data,
                          QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES (?, ?, '1403/01/01', ?)"),
                          {kElectricity, i == 0 ? QStringLiteral("e") : QStringLiteral("x"), -10 * (i + 1)}));
    }
    std::unique_ptr<MoneyEntryWindow> w(static_cast<MoneyEntryWindow*>(ui::createWindow(form, nullptr)));
    QVERIFY(showActive(w.get()));
    const QString name = form == QLatin1String("Form25") ? kElectricity : kAli;
    choose(w->Combo1, name);
    // indexOf gives -1 when the description is missing, which makes row 0 and fails the check
    // below.
    const int row = int(gridColumn(w->df, 3).indexOf(description)) + 1;
    QVERIFY(row > 0);
    clickRow(w->df, row);
    QVERIFY(!w->Text2->text().isEmpty());
    // The other copy's write comes after the pick and before the deletion.
    if (!between.isEmpty()) QVERIFY(store::exec(File::Data, between));
    const ui::MessageHook script =
        ui::setMessageHook([](const QString&, int, const QString&) { return ui::Answer::Ok; });
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    ui::setMessageHook(script);
    // The picked description was unique, so its absence shows that the picked row left the grid.
    QVERIFY(!gridColumn(w->df, 3).contains(description));
    QCOMPARE(ui::currentRow(w->df), 0);
    const QStringList shown = gridShown(w->df);
    const QString balance = w->label11->text();
    w->flxread();
    QCOMPARE(shown, gridShown(w->df));
    if (w->design().balance) QCOMPARE(balance, base::formatAmount(*w->design().balance(name)));
  }

  // A choice shows the balance the store sums, however the amounts are stored: whole numbers,
  // fractions whose sum depends on the order of summing, a text, magnitudes beyond exact sums.
  void choiceShowsTheStoresBalance_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QVariantList>("amounts");
    // "a text" stores the string "1,000" in the amount column. "huge" starts next to 2^53, where
    // 9007199254740990 + 3 = 9007199254740993 has no exact double, so the order of summing can
    // decide the result.
    const QVariantList whole{100, -30, 0, 2500000000.0}, fractions{0.1, 0.2, 0.3, -0.7, 1e-9},
        text{100, QStringLiteral("1,000"), 5}, huge{9007199254740990.0, 3, -1};
    // Each set runs in both the expenses and the owners' window.
    for (const QString& form : {QStringLiteral("Form25"), QStringLiteral("Form21")}) {
      QTest::addRow("%s, whole", qPrintable(form)) << form << whole;
      QTest::addRow("%s, fractions", qPrintable(form)) << form << fractions;
      QTest::addRow("%s, a text", qPrintable(form)) << form << text;
      QTest::addRow("%s, huge", qPrintable(form)) << form << huge;
    }
  }
  void choiceShowsTheStoresBalance() {
    QFETCH(QString, form);
    QFETCH(QVariantList, amounts);
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t16"), 1, kAli);
    // The same values go into t17 and t18, so either window sees the same amounts.
    for (const QVariant& a : amounts) {
      QVERIFY(store::exec(File::Data,
                          QStringLiteral("INSERT INTO t17 (bn, fn, da, khph, ra) VALUES (?, 'm', '1403/01/01', 0, ?)"),
                          {kAli, a}));
      QVERIFY(store::exec(File::Data,
                          QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES (?, 'e', '1403/01/01', ?)"),
                          {kElectricity, a}));
    }
    std::unique_ptr<MoneyEntryWindow> w(static_cast<MoneyEntryWindow*>(ui::createWindow(form, nullptr)));
    QVERIFY(showActive(w.get()));
    const QString name = form == QLatin1String("Form25") ? kElectricity : kAli;
    choose(w->Combo1, name);
    // One grid row per stored amount plus the header, including the zero and the text.
    QCOMPARE(ui::rows(w->df), int(amounts.size()) + 1);
    const std::optional<double> stored = w->design().balance(name);
    QVERIFY(stored);
    // Both label11 and Text1 must come from the balance function's sum, grouped for the label and
    // plain for Text1, not from a sum of the grid.
    QCOMPARE(w->label11->text(), base::formatAmount(*stored));
    QCOMPARE(w->Text1->text(), base::plainNumber(*stored));
  }

  // A registration asks its question of the balance as it is then: another copy's sale since
  // the choice leaves the receipt under what the person owes, so no over-amount question.
  void registrationReadsTheBalanceAnew() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addLedgerRow(kAli, 500, 2);
    Form17 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    QCOMPARE(w.label11->text(), QStringLiteral("500"));
    // Written after the choice, this sale raises what kAli owes from 500 to 5500, while label11
    // still shows 500.
    addLedgerRow(kAli, 5000, 2);
    typeEntry(w, QStringLiteral("1000"), QStringLiteral("d"));
    // Only the confirmation and the success notice are expected. A kReceiveOver judged on the old
    // 500 would be an unexpected message.
    pf.messages().expect(kConfirmReceipt, ui::mb::OkCancel, blanks(16) + kMessage);
    pf.messages().expect(kReceived, ui::mb::Ok, kMessage);
    enter();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // The balance is 5500 - 1000 = 4,500, and the grid shows both sales and the receipt.
    QCOMPARE(w.label11->text(), QStringLiteral("4,500"));
    QCOMPARE(gridColumn(w.df, 4),
             (QStringList{QStringLiteral("500"), QStringLiteral("5,000"), QStringLiteral("(1,000)")}));
  }

  // The chosen person deleted meanwhile: activation leaves nothing chosen and the entry closed.
  void personGone() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addPerson(QStringLiteral("t1"), 2, kReza);
    addLedgerRow(kAli, 100, 2);
    Form17 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    QCOMPARE(ui::rows(w.df), 2);
    // kAli leaves t1 while still chosen in the open window.
    QVERIFY(store::exec(File::Data, QStringLiteral("DELETE FROM t1 WHERE pn = ?"), {kAli}));
    // Activation refills the list from t1: one name left, nothing chosen, the entry closed, the
    // balance label emptied and the grid back to its header.
    w.activateNow();
    QCOMPARE(w.Combo1->currentIndex(), -1);
    QCOMPARE(w.Combo1->count(), 1);
    QVERIFY(entryClosed(w));
    QVERIFY(w.label11->text().isEmpty());
    QCOMPARE(ui::rows(w.df), 1);
    // Called directly, bypassing the disabled button. With nothing chosen it writes nothing, and
    // t5 keeps its one seeded row.
    w.Command1_Click();  // even when called: nothing chosen writes nothing
    QCOMPARE(count(QStringLiteral("t5")), 1);
  }

  // The owners', opening-balances and expenses windows from their menu items: Cancel at the
  // confirmation, the stored row, the closed entry, and the option buttons kept through a
  // registration, a row pick, a new choice and a deletion.
  void otherRoads_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("second");  // Option2 clicked before the entry
    QTest::addColumn<QString>("table");
    // kind -1 marks t18, which has no khph column.
    QTest::addColumn<int>("kind");  // -1: the table has none
    QTest::addColumn<double>("stored");
    // "-" marks the opening window, whose balance label and Label3 are hidden and stay empty.
    QTest::addColumn<QString>("balance");  // label11 after the registration; "-": hidden
    // clang-format off
    QTest::newRow("deposit") << "a3" << "Form21" << kAli << false << "t17" << 0 << 1000.0 << "1,000";
    QTest::newRow("withdrawal") << "a3" << "Form21" << kAli << true << "t17" << 1 << -1000.0 << "(1,000)";
    QTest::newRow("opening claim") << "b1" << "Form24" << kAli << false << "t5" << 5 << 1000.0 << "-";
    QTest::newRow("opening debt") << "b1" << "Form24" << kAli << true << "t5" << 4 << -1000.0 << "-";
    QTest::newRow("expense") << "b2" << "Form25" << kElectricity << false << "t18" << -1 << 1000.0 << "1,000";
    // clang-format on
  }
  void otherRoads() {
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(bool, second);
    QFETCH(QString, table);
    QFETCH(int, kind);
    QFETCH(double, stored);
    QFETCH(QString, balance);
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addPerson(QStringLiteral("t1"), 2, kReza);
    addPerson(QStringLiteral("t16"), 1, kAli);
    addPerson(QStringLiteral("t16"), 2, kReza);
    // A khph 2 sale that none of these windows lists: each grid starts with only its header. In t5
    // it is the one row that remains after the deletion.
    addLedgerRow(kAli, 700, 2);  // never listed, never a balance in the opening-balances window
    Form1 main;
    QVERIFY(showActive(&main));
    bool driven = false;
    whenModal(form, [&](QWidget* top) {
      auto& w = *static_cast<MoneyEntryWindow*>(top);
      QVERIFY(QTest::qWaitForWindowActive(&w));
      QCoreApplication::processEvents();
      // label11 and Label3 are hidden exactly when the data row marks the balance with "-".
      QCOMPARE(w.label11->isHidden(), balance == QLatin1String("-"));
      QCOMPARE(w.Label3->isHidden(), balance == QLatin1String("-"));
      // Form25 has no option buttons, so Option1 is null there and every option check is skipped.
      // The others open with Option1 chosen.
      if (w.Option1) QVERIFY(w.Option1->isChecked());
      choose(w.Combo1, name);
      QCOMPARE(ui::rows(w.df), 1);
      if (second) clickOption(w.Option2);
      typeEntry(w, QStringLiteral("1000"), QStringLiteral("d"));
      // With Option2 chosen in the owners' window, a withdrawal of 1000 exceeds kAli's empty t17
      // balance, so kWithdrawalOver comes before every confirmation.
      if (second && form == QLatin1String("Form21"))
        pf.messages().expect(kWithdrawalOver, ui::mb::OkCancel, blanks(49) + kMessage);
      // Cancel at the confirmation returns the focus to the list with the boxes kept. The table
      // keeps only its seed row (one in t5, none in t17 or t18).
      pf.messages().expect(kConfirm, ui::mb::OkCancel, blanks(15) + kMessage, ui::Answer::Cancel);
      enter();
      QCOMPARE(QApplication::focusWidget(), w.Combo1);
      QCOMPARE(w.text4->text(), QStringLiteral("1000"));
      QCOMPARE(w.Text21->text(), QStringLiteral("d"));
      QCOMPARE(count(table), table == QLatin1String("t5") ? 1 : 0);

      if (second && form == QLatin1String("Form21"))
        pf.messages().expect(kWithdrawalOver, ui::mb::OkCancel, blanks(49) + kMessage);
      pf.messages().expect(kConfirm, ui::mb::OkCancel, blanks(15) + kMessage);
      pf.messages().expect(kDone, ui::mb::Ok, blanks(11) + kMessage);
      // The second attempt registers through the button instead of Return, with the same questions
      // answered Ok.
      QTest::mouseClick(w.Command1, Qt::LeftButton);
      QVERIFY(entryClosed(w));
      QCOMPARE(w.label11->text(), balance == QLatin1String("-") ? QString() : balance);
      QCOMPARE(ui::rows(w.df), 2);
      // Column 4 shows the stored signed amount formatted, for example -1000 as (1,000).
      QCOMPARE(ui::textMatrix(w.df, 1, 4), base::formatAmount(stored));

      clickRow(w.df, 1);
      // A picked row shows its amount plain with its sign, as QString::number gives it.
      QCOMPARE(w.text4->text(), QString::number(stored));
      // A new choice followed by a row pick must keep the option chosen before the registration.
      choose(w.Combo1, name);
      clickRow(w.df, 1);
      if (w.Option1) QCOMPARE(w.Option2->isChecked(), second);
      pf.messages().expect(kDeleteRow, ui::mb::OkCancel, blanks(21) + kMessage);
      QTest::mouseClick(w.Command3, Qt::LeftButton);
      QCOMPARE(ui::rows(w.df), 1);
      if (w.Option1) QCOMPARE(w.Option2->isChecked(), second);
      // Escape on the grid closes the window, which ends the modal loop that trigger() entered
      // below.
      QTest::keyClick(w.df, Qt::Key_Escape);
      driven = true;
    });
    main.findChild<QAction*>(item)->trigger();
    QVERIFY(driven);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(count(table), table == QLatin1String("t5") ? 1 : 0);
  }

  // The option buttons show their colours over their whole boxes, and a click anywhere on a box
  // chooses its option: on the far side from the mark and caption too.
  void optionBoxes_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("owners") << "Form21";
    QTest::newRow("opening balances") << "Form24";
  }
  void optionBoxes() {
    QFETCH(QString, form);
    testsupport::ProgramFolder pf;
    std::unique_ptr<QDialog> top(ui::createWindow(form, nullptr));
    auto& w = *static_cast<MoneyEntryWindow*>(top.get());
    QVERIFY(showActive(&w));
    // Point (2,2) and the point a quarter of the way across the bottom lie on the far side from
    // the mark at the right edge. Finding the colour there shows that it fills the whole box.
    for (auto [option, colour] : {std::pair{w.Option1, ui::kGreen}, std::pair{w.Option2, ui::kRed}}) {
      const QImage face = option->grab().toImage();
      QCOMPARE(face.pixelColor(2, 2), colour);
      QCOMPARE(face.pixelColor(face.width() / 4, face.height() - 3), colour);
    }
    // Each click at x = 3 lands at the left edge, away from the mark. Option2, Option1, Option2
    // changes the choice on every click and ends with Option2 chosen.
    for (QRadioButton* option : {w.Option2, w.Option1, w.Option2}) {
      QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(3, option->height() / 2));
      QVERIFY(option->isChecked());
    }
    QVERIFY(!w.Option1->isChecked());
  }

  // The row written before the deletion above, field by field.
  void otherRowsStored() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t16"), 1, kAli);
    Form21 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    // In the owners' window Option2 turns the entry into a withdrawal. A 250 withdrawal against an
    // empty balance asks kWithdrawalOver first.
    clickOption(w.Option2);
    typeEntry(w, QStringLiteral("250"), QStringLiteral("برداشت"));
    pf.messages().expect(kWithdrawalOver, ui::mb::OkCancel, blanks(49) + kMessage);
    pf.messages().expect(kConfirm, ui::mb::OkCancel, blanks(15) + kMessage);
    pf.messages().expect(kDone, ui::mb::Ok, blanks(11) + kMessage);
    enter();
    store::Query q(File::Data, QStringLiteral("SELECT bn, fn, da, khph, ra FROM t17"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), kAli);
    QCOMPARE(q.value(1).toString(), QStringLiteral("برداشت"));
    QCOMPARE(q.value(2).toString(), kToday);
    // Option2 stores khph 1 and makes the amount negative, -250, while the option stays chosen
    // after the registration.
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toDouble(), -250.0);
    QVERIFY(w.Option2->isChecked());
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // The expenses window opens with no head chosen and the focus in the locked description box;
  // Enter in the head list goes to the date box.
  void expensesOpening() {
    testsupport::ProgramFolder pf;
    Form25 w;
    QVERIFY(showActive(&w));
    // A fresh folder gives 12 heads, none chosen.
    QCOMPARE(w.Combo1->count(), 12);
    QCOMPARE(w.Combo1->currentIndex(), -1);
    // The focus starts in the read-only description box, painted in the focus colour, and a typed
    // letter does not enter it.
    QCOMPARE(QApplication::focusWidget(), w.Text21);
    QVERIFY(w.Text21->isReadOnly());
    QCOMPARE(w.Text21->palette().color(QPalette::Base), ui::kFocusColour);
    type(w.Text21, QStringLiteral("x"));
    QVERIFY(w.Text21->text().isEmpty());
    QVERIFY(!w.MaskEdBox7->isEnabled() && !w.text4->isEnabled() && !w.Command1->isEnabled());
    // The header row and one empty row; a click on it does nothing.
    QCOMPARE(ui::rows(w.df), 2);
    QCOMPARE(gridColumn(w.df, 0), QStringList{QString()});
    clickRow(w.df, 1);
    QVERIFY(w.Text2->text().isEmpty() && !w.text4->isEnabled());
    // The expenses window has no activation step, so activation leaves the list and the one empty
    // row as they were.
    w.activateNow();  // no activation step: nothing is chosen or filled
    QCOMPARE(w.Combo1->count(), 12);
    QCOMPARE(ui::rows(w.df), 2);
    choose(w.Combo1, kElectricity);
    QCOMPARE(w.label11->text(), QStringLiteral("0"));
    // A choice replaces the empty row with the head's rows, here none, so only the header remains
    // and the balance reads 0.
    QCOMPARE(ui::rows(w.df), 1);
    enter();
    QCOMPARE(QApplication::focusWidget(), w.MaskEdBox7);
    QCOMPARE(w.MaskEdBox7->text(), kToday);
  }

  // An opening balance never shows a balance, whatever rows the person has.
  void openingShowsNoBalance() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    // Of the two rows, only the khph 4 row (-300, shown as (300)) is listed. The khph 2 sale is
    // neither listed nor summed.
    addLedgerRow(kAli, 900, 2);
    addLedgerRow(kAli, -300, 4);
    Form24 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    QVERIFY(w.label11->isHidden() && w.label11->text().isEmpty() && w.Text1->text().isEmpty());
    QCOMPARE(gridColumn(w.df, 4), QStringList{QStringLiteral("(300)")});
  }

  // The opening-balances window's questions, shown as real message boxes, show their titles whole
  // in a window manager's title bar, however short their texts; Cancel stores nothing.
  void openingQuestionsShowTheirTitles_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // "incomplete" clicks register right after the choice with the boxes empty. "register" types a
    // full entry first, and "delete" picks the one row first.
    QTest::newRow("incomplete") << "incomplete" << kIncomplete << blanks(18) + kMessage;
    QTest::newRow("register") << "register" << kConfirm << blanks(15) + kMessage;
    QTest::newRow("delete") << "delete" << kDeleteRow << blanks(21) + kMessage;
  }
  void openingQuestionsShowTheirTitles() {
    QFETCH(QString, question);
    QFETCH(QString, text);
    QFETCH(QString, title);
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addLedgerRow(kAli, -300, 4);
    Form24 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    if (question == QLatin1String("register")) typeEntry(w, QStringLiteral("1500"), QStringLiteral("d"));
    if (question == QLatin1String("delete")) clickRow(w.df, 1);
    QString shownText, shownTitle;
    int width = 0;
    // Catches the real message box when it becomes modal, records its text, title and width, then
    // answers Cancel with a real click.
    testsupport::whenModalOf<QMessageBox>([&](QMessageBox* box) {
      shownText = box->text();
      shownTitle = box->windowTitle();
      width = box->width();
      QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    // An empty hook lets the windows show real message boxes. The hook returned is restored right
    // after the click.
    const ui::MessageHook script = ui::setMessageHook({});
    QTest::mouseClick(question == QLatin1String("delete") ? w.Command3 : w.Command1, Qt::LeftButton);
    ui::setMessageHook(script);
    QCOMPARE(shownText, text);
    QCOMPARE(shownTitle, title);
    // The box must be at least as wide as its title needs, so a short text does not cut the title
    // off.
    QVERIFY2(width >= testsupport::titleBarNeeds(title),
             qPrintable(QStringLiteral("%1 < %2").arg(width).arg(testsupport::titleBarNeeds(title))));
    // Cancel at each question leaves the seeded t5 row alone.
    QCOMPARE(count(QStringLiteral("t5")), 1);
  }

  // The grid headers with their blanks: the owners' and opening-balances windows share theirs.
  void gridHeaders() {
    testsupport::ProgramFolder pf;
    // Columns 1 to 4, each header with its exact blanks, which the owners' and opening-balances
    // windows must share. Column 0 is not compared.
    const QStringList signedRows = {ui::blanks(1) + QStringLiteral("رديف") + ui::blanks(2),
                                    QStringLiteral("تاريخ") + ui::blanks(13), QStringLiteral("شرح") + ui::blanks(36),
                                    QStringLiteral("واريز وجه ( برداشت وجه)") + ui::blanks(1)};
    Form21 owners;
    Form24 opening;
    Form25 expenses;
    for (MoneyEntryWindow* w : {static_cast<MoneyEntryWindow*>(&owners), static_cast<MoneyEntryWindow*>(&opening)}) {
      QStringList headers;
      for (int c = 1; c < 5; ++c) headers << ui::textMatrix(w->df, 0, c);
      QCOMPARE(headers, signedRows);
    }
    // Only containment is checked for the expenses headers, so their blanks are free.
    QVERIFY(ui::textMatrix(expenses.df, 0, 3).contains(QStringLiteral("شرح هزينه")));
    QVERIFY(ui::textMatrix(expenses.df, 0, 4).contains(QStringLiteral("مبلغ هزينه")));
  }

  // Writes the store refuses: the failure message, no success, the boxes as they were.
  void refusedWrites() {
    testsupport::ProgramFolder pf;
    addPerson(QStringLiteral("t1"), 1, kAli);
    addLedgerRow(kAli, -100, 3);
    // Triggers that abort every insert into and delete from t5 make the store refuse both writes,
    // while the seeded row stays readable.
    for (const char* op : {"INSERT", "DELETE"})
      QVERIFY(store::exec(File::Data,
                          QStringLiteral("CREATE TRIGGER deny_%1 BEFORE %1 ON t5 BEGIN SELECT RAISE(ABORT, 'no'); END")
                              .arg(QLatin1String(op))));
    Form17 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kAli);
    typeEntry(w, QStringLiteral("50"), QStringLiteral("d"));
    // 50 is above what kAli owes after the -100 receipt, so kReceiveOver comes first. The
    // confirmation follows, then the failure message with the Stop icon under kWarning.
    pf.messages().expect(kReceiveOver, ui::mb::OkCancel, blanks(53) + kMessage);
    pf.messages().expect(kConfirmReceipt, ui::mb::OkCancel, blanks(16) + kMessage);
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, kWarning);
    enter();
    // After a refused write the boxes keep the typed entry, the register button stays enabled and
    // the grid still shows only the seeded row.
    QCOMPARE(w.text4->text(), QStringLiteral("50"));
    QCOMPARE(w.Text21->text(), QStringLiteral("d"));
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(ui::rows(w.df), 2);

    clickRow(w.df, 1);
    // Text2 is saved so the check after the refused delete can show that the picked row's key and
    // amount are still shown.
    const QString key = w.Text2->text();
    pf.messages().expect(kDeleteReceipt, ui::mb::OkCancel, blanks(18) + kMessage);
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, kWarning);
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QCOMPARE(w.Text2->text(), key);
    QCOMPARE(w.text4->text(), QStringLiteral("-100"));
    QCOMPARE(count(QStringLiteral("t5")), 1);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  void refusedExpense() {
    testsupport::ProgramFolder pf;
    // Only inserts into t18 are refused, so the expense cannot be registered.
    QVERIFY(store::exec(
        File::Data, QStringLiteral("CREATE TRIGGER deny BEFORE INSERT ON t18 BEGIN SELECT RAISE(ABORT, 'no'); END")));
    Form25 w;
    QVERIFY(showActive(&w));
    choose(w.Combo1, kElectricity);
    typeEntry(w, QStringLiteral("10"), QStringLiteral("d"));
    pf.messages().expect(kConfirm, ui::mb::OkCancel, blanks(15) + kMessage);
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, kWarning);
    enter();
    QCOMPARE(w.text4->text(), QStringLiteral("10"));
    QVERIFY(w.Command1->isEnabled());
    // The balance stays at 0 because the refused insert added nothing to sum.
    QCOMPARE(w.label11->text(), QStringLiteral("0"));
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }
};

SHOP_TEST_MAIN(CashWindowsTest)
#include "tst_cash_windows.moc"
