#include "store/tables/tables.h"

namespace store::layout {
// Purchase invoice headers; the number is held as a number.
Table purchaseHeaders() {
  return {QStringLiteral("t4"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"fn", ColumnType::Integer, {}},
           {"da", ColumnType::Text, {}},
           {"sn", ColumnType::Text, {}},
           {"ad", ColumnType::Text, {}},
           {"offch", ColumnType::Integer, "0"},
           {"taxch", ColumnType::Integer, "0"}},
          {"fn"}};
}
}  // namespace store::layout
