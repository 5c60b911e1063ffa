#include "masterdata/persons_window.h"

namespace {
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
}  // namespace

Form2::Form2(QWidget* parent)
    : masterdata::PartyRegisterWindow(
          {QStringLiteral("Form2"), blanks(51) + QStringLiteral("تعريف اشخاص") + blanks(1),
           &masterdata::personsRegister(), QStringLiteral("كد"),
           blanks(1) + QStringLiteral("نام شخص") + blanks(1),
           blanks(3) + QStringLiteral("نام شخص") + blanks(19),
           QStringLiteral("اطلاعات اين شخص قابل حذف نمي باشد. براي حذف كردن آن بايد فاكتورهايي كه با نام اين شخص صادر شده است حذف شوند")},
          parent) {}
