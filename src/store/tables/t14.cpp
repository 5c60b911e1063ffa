#include "store/tables/tables.h"

namespace store::layout {
// Work table of the profit report by dates; costn carries the expense total of the range.
Table profitByDatesWork() {
  return {QStringLiteral("t14"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"fn", ColumnType::Text, {}},
           {"df", ColumnType::Text, {}},
           {"de", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"bn", ColumnType::Text, {}},
           {"pn", ColumnType::Text, {}},
           {"qu", ColumnType::Real, {}},
           {"mf", ColumnType::Real, {}},
           {"mk", ColumnType::Real, {}},
           {"off", ColumnType::Real, {}},
           {"costn", ColumnType::Real, {}},
           {"cda", ColumnType::Text, {}}},
          {}};
}
}  // namespace store::layout
