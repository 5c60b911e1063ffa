/*
 * Builds the owners' deposit and withdrawal window as a Design for MoneyEntryWindow, which runs
 * it. The Design gives the owner list, the owner balance and statement, and a check that asks
 * before an over-large withdrawal. It also gives the writer into the owners' book and the messages
 * for each case.
 */
#include "cash/owner_movements_window.h"

#include "ui/look.h"

namespace {

using cash::Message;
using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const Message kOverAmount{
    QStringLiteral("مبلغ برداشت شخص انتخاب شده بيشتر از مانده موجودي ايشان مي باشد. آيا ثبت انجام شود ؟"),
    blanks(49) + kMessage};
const Message kNotFound{QStringLiteral("دريافت مورد نظر را از جدول انتخاب نماييد"), blanks(20) + kMessage + blanks(1)};

cash::MoneyEntryWindow::Design formDesign() {
  cash::MoneyEntryWindow::Design d;
  d.formName = QStringLiteral("Form21");
  d.title = blanks(45) + QStringLiteral("واريز و برداشت مالکان");
  d.fill = cash::MoneyEntryWindow::ListFill::Owners;
  d.listFrame = QStringLiteral("مشخصات مالک") + blanks(1);
  d.listLabel = QStringLiteral("نام مالک");
  d.balanceCaption = QStringLiteral("مانده وجه");
  d.entryFrame = QStringLiteral("اطلاعات واريز/برداشت");
  d.option1 = QStringLiteral("واريز");
  d.option2 = QStringLiteral("برداشت");
  cash::MoneyEntryWindow::useSignedAmountRows(d);
  d.balance = cash::ownerBalance;
  d.statement = cash::ownerStatement;
  d.balanceSumsStatement = true;
  // Only a withdrawal asks; a deposit never does.
  d.asksOverAmount = [](double b, double a, bool deposit) { return !deposit && cash::withdrawalAsks(b, a); };
  // The window's flag reaches addOwnerMovement as the deposit argument, and the same flag decides
  // whether asksOverAmount can ask at all.
  d.write = [](const cash::Entry& e, bool deposit, cash::Written* w) { return cash::addOwnerMovement(e, deposit, w); };
  d.book = cash::Book::Owners;
  d.overAmount = kOverAmount;
  // useRowMessages runs before notFound is set, so the kNotFound assigned next is the value the
  // window keeps.
  cash::MoneyEntryWindow::useRowMessages(d);
  d.notFound = kNotFound;
  return d;
}

}  // namespace

// The Design is built anew for each window, before the base class constructor runs.
Form21::Form21(QWidget* parent) : cash::MoneyEntryWindow(formDesign(), parent) {}
