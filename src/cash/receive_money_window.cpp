/*
 * Builds the receive-money window as a Design for MoneyEntryWindow. It uses the person account
 * setup, a five-column table and an over-amount question from receiptAsks. Receipts are written
 * through addReceipt. Deletion goes through receiptDeleteGuard, with a refusal message for each
 * kind of row this window may not delete, along with confirm and success texts.
 */
#include "cash/receive_money_window.h"

#include "ui/look.h"

namespace {

using cash::Message;
using ui::blanks;

const QString kMessage = QStringLiteral("پيام");
const Message kOverAmount{QStringLiteral("مبلغ واريزي شخص انتخاب شده بيشتر از بدهي ايشان مي باشد. آيا ثبت انجام شود ؟"),
                          blanks(53) + kMessage};
const Message kConfirmRegister{QStringLiteral("ثبت دريافت انجام شود ؟"), blanks(16) + kMessage};
const Message kRegistered{blanks(1) + QStringLiteral("دريافت با موفقيت ثبت شد"), kMessage};
const Message kNoPick{QStringLiteral("پرداخت مورد نظر را از جدول انتخاب نماييد"), blanks(21) + kMessage + blanks(1)};
// kNotReceived and kDiscountRow share their text. Only the title's padding differs, blanks(29)
// plus a trailing blank against blanks(28).
const Message kNotReceived{QStringLiteral("از اين قسمت فقط وجوه واريز شده قابل حذف مي باشند"),
                           blanks(29) + kMessage + blanks(1)};
const Message kNotFound{QStringLiteral("دريافت مورد نظر را از جدول انتخاب نماييد"), blanks(20) + kMessage + blanks(1)};
const Message kDiscountRow{QStringLiteral("از اين قسمت فقط وجوه واريز شده قابل حذف مي باشند"), blanks(28) + kMessage};
const Message kOpeningDebt{QStringLiteral("بدهي اول دوره از اين قسمت قابل حذف نمي باشد"), blanks(28) + kMessage};
const Message kPurchase{QStringLiteral("خريد نسيه از اين قسمت قابل حذف نمي باشد"), blanks(26) + kMessage};
const Message kConfirmDelete{QStringLiteral("آيا دريافت انتخاب شده حذف شود؟") + blanks(1), blanks(18) + kMessage};

cash::MoneyEntryWindow::Design formDesign() {
  using cash::Refusal;
  cash::MoneyEntryWindow::Design d;
  d.formName = QStringLiteral("Form17");
  d.title = blanks(52) + QStringLiteral("دريافت وجه");
  cash::MoneyEntryWindow::usePersonAccount(d);
  d.entryFrame = QStringLiteral("اطلاعات دريافت وجه");
  d.dateLabel = QStringLiteral("تاريخ دريافت");
  // The same five headings as the pay window, except that the amount heading is followed by
  // blanks(25) rather than blanks(27).
  d.headers = {QString(), QStringLiteral("رديف") + blanks(2), QStringLiteral("تاريخ") + blanks(13),
               QStringLiteral("شرح") + blanks(43), QStringLiteral("مبلغ") + blanks(25)};
  // The flag argument is unused: receiptAsks decides only from the balance and the amount.
  d.asksOverAmount = [](double b, double a, bool) { return cash::receiptAsks(b, a); };
  // addReceipt gets the entry and the written-out pointer, and the window's option flag is
  // dropped.
  d.write = [](const cash::Entry& e, bool, cash::Written* w) { return cash::addReceipt(e, w); };
  d.deleteGuard = cash::receiptDeleteGuard;
  d.overAmount = kOverAmount;
  d.confirmRegister = kConfirmRegister;
  d.registered = kRegistered;
  d.noPick = kNoPick;
  d.notFound = kNotFound;
  // Each Refusal maps to its message. The set names OpeningDebt and Purchase, the counterparts of
  // the pay window's OpeningClaim and Sale.
  d.refusals = {{Refusal::Sign, kNotReceived},
                {Refusal::Discount, kDiscountRow},
                {Refusal::OpeningDebt, kOpeningDebt},
                {Refusal::Purchase, kPurchase}};
  d.confirmDelete = kConfirmDelete;
  return d;
}

}  // namespace

// Each Form17 gets a Design built by formDesign before the base class constructor runs.
Form17::Form17(QWidget* parent) : cash::MoneyEntryWindow(formDesign(), parent) {}
