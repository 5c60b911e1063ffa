/*
 * Builds the opening balance window as a MoneyEntryWindow::Design and passes it to the shared base
 * class. The Design holds the window's texts, the person list, the signed amount rows, the
 * statement and the ledger writer. It also holds the row messages, and the base class drives all
 * of these.
 */
#include "cash/opening_balances_window.h"

#include "ui/look.h"

namespace {

using cash::Message;
using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const Message kNotFound{QStringLiteral("دريافت مورد نظر را از جدول انتخاب نماييد"), blanks(20) + kMessage + blanks(1)};

// No balance rule: the window shows no balance.
cash::MoneyEntryWindow::Design formDesign() {
  cash::MoneyEntryWindow::Design d;
  d.formName = QStringLiteral("Form24");
  d.title = blanks(39) + QStringLiteral("ثبت مانده طلب / بدهي اول دوره") + blanks(2);
  d.fill = cash::MoneyEntryWindow::ListFill::Persons;
  d.listFrame = QStringLiteral("مشخصات مشتري") + blanks(1);
  d.listLabel = QStringLiteral("نام شخص");
  d.pickerButton = QStringLiteral("Command8");
  d.entryFrame = QStringLiteral("اطلاعات طلب/بدهي");
  d.option1 = QStringLiteral("طلب");
  d.option2 = QStringLiteral("بدهي");
  cash::MoneyEntryWindow::useSignedAmountRows(d);
  d.statement = cash::openingStatement;
  // The flag the window passes is forwarded unchanged as the claim argument of addOpeningBalance.
  d.write = [](const cash::Entry& e, bool claim, cash::Written* w) { return cash::addOpeningBalance(e, claim, w); };
  d.book = cash::Book::Ledger;
  cash::MoneyEntryWindow::useRowMessages(d);
  // Set after useRowMessages, so this message is the one the window keeps, whatever that helper
  // set.
  d.notFound = kNotFound;
  return d;
}

}  // namespace

// formDesign runs for every window built, before the base class constructor uses its result.
Form24::Form24(QWidget* parent) : cash::MoneyEntryWindow(formDesign(), parent) {}
