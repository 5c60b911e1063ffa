#include "store/tables/tables.h"

namespace store::layout {
// Sales invoice headers; the number is held as a number so the next number compares numerically.
Table salesHeaders() {
  return {QStringLiteral("t6"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"fn", ColumnType::Integer, {}},
           {"da", ColumnType::Text, {}},
           {"bn", ColumnType::Text, {}},
           {"ad", ColumnType::Text, {}},
           {"bazaryab", ColumnType::Text, {}},
           {"offch", ColumnType::Integer, "0"},
           {"taxch", ColumnType::Integer, "0"}},
          {"fn"}};
}
}  // namespace store::layout
