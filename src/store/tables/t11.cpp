#include "store/tables/tables.h"

namespace store::layout {
// Work table of the sales report and the marketer activity report.
Table salesReportWork() {
  return {QStringLiteral("t11"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"cda", ColumnType::Text, {}},
           {"pn", ColumnType::Text, {}},
           {"sn", ColumnType::Text, {}},
           {"fn", ColumnType::Text, {}},
           {"qu", ColumnType::Real, {}},
           {"da", ColumnType::Text, {}},
           {"mo", ColumnType::Real, {}},
           {"df", ColumnType::Text, {}},
           {"de", ColumnType::Text, {}}},
          {}};
}
}  // namespace store::layout
