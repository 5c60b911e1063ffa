#include "cash/expenses_window.h"

#include "ui/grid.h"
#include "ui/look.h"

namespace {

using cash::Message;
using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const Message kNotFound{QStringLiteral("رديف مورد نظر را از جدول انتخاب نماييد"), blanks(20) + kMessage + blanks(1)};

// The head list is the window's own (never filled, never chosen again); it comes last in the tab
// order, so the focus starts in the description box.
cash::MoneyEntryWindow::Design formDesign() {
  cash::MoneyEntryWindow::Design d;
  d.formName = QStringLiteral("Form25");
  d.title = blanks(50) + QStringLiteral("ثبت هزينه ها");
  d.fill = cash::MoneyEntryWindow::ListFill::Fixed;
  d.fixedEntries = cash::expenseHeads();
  d.listFrame = QStringLiteral("مشخصات هزينه");
  d.listLabel = QStringLiteral("عنوان هزينه");
  d.balanceCaption = QStringLiteral("مانده هزينه");
  d.entryFrame = QStringLiteral("مبلغ هزينه");
  d.dateLabel = QStringLiteral("تاريخ") + blanks(1);
  d.amountLabel = QStringLiteral("مبلغ") + blanks(1);
  d.descriptionLabel = blanks(1) + QStringLiteral(": شرح هزينه");
  d.listLastInTabOrder = true;
  d.headers = {QString(), blanks(1) + QStringLiteral("رديف") + blanks(2), QStringLiteral("تاريخ") + blanks(13),
               QStringLiteral("شرح هزينه") + blanks(38), blanks(12) + QStringLiteral("مبلغ هزينه")};
  d.balance = cash::headTotal;
  d.statement = cash::headStatement;
  d.balanceSumsStatement = true;
  d.write = [](const cash::Entry& e, bool, cash::Written* w) { return cash::addExpense(e, w); };
  d.book = cash::Book::Expenses;
  cash::MoneyEntryWindow::useRowMessages(d);
  d.notFound = kNotFound;
  return d;
}

}  // namespace

Form25::Form25(QWidget* parent) : cash::MoneyEntryWindow(formDesign(), parent) {
  // It opens with one empty row under the header row; choosing a head refills the grid.
  ui::setRows(df, 2);
}
