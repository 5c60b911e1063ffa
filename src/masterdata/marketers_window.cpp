#include "masterdata/marketers_window.h"

#include "ui/look.h"

// A marketer named on any ledger row as a party, or as the marketer of a sale, cannot be
// deleted; the refusal speaks of invoices, as the persons' does.
Form32::Form32(QWidget* parent)
    : masterdata::PartyRegisterWindow(
          {QStringLiteral("Form32"), ui::blanks(51) + QStringLiteral("تعريف بازارياب") + ui::blanks(1),
           &masterdata::marketersRegister(), QStringLiteral("شماره"),
           ui::blanks(1) + QStringLiteral("نام بازارياب") + ui::blanks(1),
           ui::blanks(3) + QStringLiteral("نام بازارياب") + ui::blanks(19),
           QStringLiteral("اطلاعات اين شخص قابل حذف نمي باشد. براي حذف كردن آن بايد فاكتورهايي كه با نام اين شخص صادر شده است حذف شوند")},
          parent) {}
