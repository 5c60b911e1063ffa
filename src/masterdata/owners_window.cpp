#include "masterdata/owners_window.h"

#include "ui/look.h"

// An owner with deposits or withdrawals cannot be deleted.
Form22::Form22(QWidget* parent)
    : masterdata::PartyRegisterWindow(
          {QStringLiteral("Form22"), ui::blanks(45) + QStringLiteral("تعريف مشخصات مالکان") + ui::blanks(1),
           &masterdata::ownersRegister(), QStringLiteral("كد"), QStringLiteral("نام مالک"),
           ui::blanks(3) + QStringLiteral("نام") + ui::blanks(26),
           QStringLiteral("اطلاعات اين شخص قابل حذف نمي باشد. براي حذف كردن آن بايد واريز يا برداشتهاي كه به نام اين شخص ثبت شده است حذف شوند")},
          parent) {}
