#include "store/tables/tables.h"

namespace store::layout {
// Marketers (sales agents).
Table marketers() { return party(QStringLiteral("t19")); }
}  // namespace store::layout
