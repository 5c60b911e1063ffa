#include "store/tables/tables.h"

namespace store::layout {
// Owners' deposits (+) and withdrawals (-). The (bn, id, da, fn, ra) index answers an owner's
// movements in table order, and their balance, from the index alone.
Table ownerMovements() {
  return {QStringLiteral("t17"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"bn", ColumnType::Text, {}},
           {"fn", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"khph", ColumnType::Integer, {}},
           {"ra", ColumnType::Real, {}}},
          {"bn,id,da,fn,ra", "ra"}};
}
}  // namespace store::layout
