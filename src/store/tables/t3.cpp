#include "store/tables/tables.h"

namespace store::layout {
// Goods: code (highest + 1), unique name, unit, pieces per unit, purchase and sale price of one piece.
Table goods() {
  return {QStringLiteral("t3"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"co", ColumnType::Integer, {}},
           {"pn", ColumnType::Text, {}},
           {"unitn", ColumnType::Text, {}},
           {"perunitn", ColumnType::Real, {}},
           {"pr", ColumnType::Real, {}},
           {"sr", ColumnType::Real, {}},
           {"dis", ColumnType::Text, {}}},
          {"pn", "co"}};
}
}  // namespace store::layout
