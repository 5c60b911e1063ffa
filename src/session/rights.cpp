#include "session/rights.h"

#include <QLocale>

namespace session {

bool rightGranted(const QVariant& right) {
  if (!right.isValid() || right.isNull()) return true;
  if (right.typeId() == QMetaType::QString) {
    bool ok = false;
    const double v = QLocale::c().toDouble(right.toString().trimmed(), &ok);
    return ok && v != 0;
  }
  bool ok = false;
  const double v = right.toDouble(&ok);
  return ok && v != 0;
}

}  // namespace session
