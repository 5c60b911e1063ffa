#include "store/tables/tables.h"

namespace store::layout {
// Owners' deposits (+) and withdrawals (-).
Table ownerMovements() {
  return {QStringLiteral("t17"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"bn", ColumnType::Text, {}},
           {"fn", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"khph", ColumnType::Integer, {}},
           {"ra", ColumnType::Real, {}}},
          {"bn", "ra"}};
}
}  // namespace store::layout
