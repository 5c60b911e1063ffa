#include "store/tables/tables.h"

namespace store::layout {
// The shop's details: one row, delivered with the file.
Table shopDetails() {
  return {QStringLiteral("t9"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"pn", ColumnType::Text, {}},
           {"cmeli", ColumnType::Text, {}},
           {"tel", ColumnType::Text, {}},
           {"telha", ColumnType::Text, {}},
           {"addr", ColumnType::Text, {}}},
          {}};
}
}  // namespace store::layout
