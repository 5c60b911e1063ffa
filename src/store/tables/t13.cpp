#include "store/tables/tables.h"

namespace store::layout {
// Work table of the profit reports by invoice numbers and for one invoice.
Table profitByNumbersWork() {
  return {QStringLiteral("t13"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"fn", ColumnType::Text, {}},
           {"fnf", ColumnType::Text, {}},
           {"fne", ColumnType::Text, {}},
           {"bn", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"pn", ColumnType::Text, {}},
           {"qu", ColumnType::Real, {}},
           {"mf", ColumnType::Real, {}},
           {"mk", ColumnType::Real, {}},
           {"off", ColumnType::Real, {}},
           {"cda", ColumnType::Text, {}}},
          {}};
}
}  // namespace store::layout
