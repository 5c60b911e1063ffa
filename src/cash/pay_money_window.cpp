/*
 * Builds the pay-money window as a Design for MoneyEntryWindow. It uses the person account setup,
 * a five-column table and an over-amount question from paymentAsks. Payments are written through
 * addPayment. It also sets deletion rules from paymentDeleteGuard, with one refusal message for
 * each kind of row that may not be deleted here, plus the confirm and success texts.
 */
#include "cash/pay_money_window.h"

#include "ui/look.h"

namespace {

using cash::Message;
using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const Message kOverAmount{
    QStringLiteral("مبلغ پرداختي به شخص انتخاب شده بيشتر از طلب ايشان مي باشد. آيا ثبت انجام شود ؟"),
    blanks(53) + kMessage};
const Message kConfirmRegister{QStringLiteral("ثبت پرداخت انجام شود ؟"), blanks(16) + kMessage};
const Message kRegistered{blanks(1) + QStringLiteral("پرداخت با موفقيت ثبت شد"), kMessage};
const Message kNoPick{QStringLiteral("پرداخت مورد نظر را از جدول انتخاب نماييد"), blanks(21) + kMessage + blanks(1)};
// kNotPaid and kDiscountRow carry the same text. Only their titles differ, with blanks(29) plus a
// trailing blank against blanks(28).
const Message kNotPaid{QStringLiteral("از اين قسمت فقط وجوه پرداخت شده قابل حذف مي باشند"),
                       blanks(29) + kMessage + blanks(1)};
const Message kOpeningClaim{QStringLiteral("طلب اول دوره از اين قسمت قابل حذف نمي باشد"), blanks(28) + kMessage};
const Message kDiscountRow{QStringLiteral("از اين قسمت فقط وجوه پرداخت شده قابل حذف مي باشند"), blanks(28) + kMessage};
const Message kSale{QStringLiteral("فروش نسيه از اين قسمت قابل حذف نمي باشد"), blanks(26) + kMessage};
// The same text as kNoPick, with the title built from blanks(20) instead of blanks(21).
const Message kNotFound{QStringLiteral("پرداخت مورد نظر را از جدول انتخاب نماييد"), blanks(20) + kMessage + blanks(1)};
const Message kConfirmDelete{QStringLiteral("آيا پرداخت انتخاب شده حذف شود؟") + blanks(1), blanks(18) + kMessage};

cash::MoneyEntryWindow::Design formDesign() {
  using cash::Refusal;
  cash::MoneyEntryWindow::Design d;
  d.formName = QStringLiteral("Form26");
  d.title = blanks(53) + QStringLiteral("پرداخت وجه");
  cash::MoneyEntryWindow::usePersonAccount(d);
  d.entryFrame = QStringLiteral("اطلاعات پرداخت وجه") + blanks(1);
  d.dateLabel = QStringLiteral("تاريخ پرداخت");
  // Of the four windows built here, only this one sets hasText3.
  d.hasText3 = true;
  // Five headings, the first of them empty. The blank counts after each heading are part of its
  // text.
  d.headers = {QString(), QStringLiteral("رديف") + blanks(2), QStringLiteral("تاريخ") + blanks(13),
               QStringLiteral("شرح") + blanks(43), QStringLiteral("مبلغ") + blanks(27)};
  // The third argument is ignored, because a payment has no deposit or claim choice. Only the
  // balance and the amount reach paymentAsks.
  d.asksOverAmount = [](double b, double a, bool) { return cash::paymentAsks(b, a); };
  // The option flag is dropped: addPayment takes only the entry and the written-out pointer.
  d.write = [](const cash::Entry& e, bool, cash::Written* w) { return cash::addPayment(e, w); };
  d.deleteGuard = cash::paymentDeleteGuard;
  d.overAmount = kOverAmount;
  d.confirmRegister = kConfirmRegister;
  d.registered = kRegistered;
  d.noPick = kNoPick;
  d.notFound = kNotFound;
  // Each Refusal is paired with the message shown for it. This window lists OpeningClaim and Sale,
  // where the receive window lists OpeningDebt and Purchase.
  d.refusals = {{Refusal::Sign, kNotPaid},
                {Refusal::OpeningClaim, kOpeningClaim},
                {Refusal::Discount, kDiscountRow},
                {Refusal::Sale, kSale}};
  d.confirmDelete = kConfirmDelete;
  return d;
}

}  // namespace

// formDesign is called once for each window built, ahead of the base class constructor.
Form26::Form26(QWidget* parent) : cash::MoneyEntryWindow(formDesign(), parent) {}
