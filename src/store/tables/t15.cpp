#include "store/tables/tables.h"

namespace store::layout {
// Work table of the stock report: the stock in pieces of each goods item.
Table stockReportWork() {
  return {QStringLiteral("t15"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"cda", ColumnType::Text, {}},
           {"co", ColumnType::Integer, {}},
           {"pn", ColumnType::Text, {}},
           {"inven", ColumnType::Real, {}},
           {"un", ColumnType::Integer, {}}},
          {}};
}
}  // namespace store::layout
