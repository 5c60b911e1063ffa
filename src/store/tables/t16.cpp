#include "store/tables/tables.h"

namespace store::layout {
// Owners (partners).
Table owners() { return party(QStringLiteral("t16")); }
}  // namespace store::layout
