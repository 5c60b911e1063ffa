/*
 * Fills in the shared register window for persons: the persons register with its delete guard, the
 * captions padded with blanks, and the refusal shown while something still refers to the name.
 */
#include "masterdata/persons_window.h"

#include "ui/look.h"

Form2::Form2(QWidget* parent)
    : masterdata::PartyRegisterWindow(
          {QStringLiteral("Form2"), ui::blanks(51) + QStringLiteral("تعريف اشخاص") + ui::blanks(1),
           &masterdata::personsRegister(), QStringLiteral("كد"),
           ui::blanks(1) + QStringLiteral("نام شخص") + ui::blanks(1),
           ui::blanks(3) + QStringLiteral("نام شخص") + ui::blanks(19),
           QStringLiteral("اطلاعات اين شخص قابل حذف نمي باشد. براي حذف كردن آن بايد فاكتورهايي كه با نام اين شخص صادر شده است حذف شوند")},
          parent) {}
