#include "store/tables/tables.h"

namespace store::layout {
// Persons, owners and marketers: code (row count + 1 when added), unique name (kept unique by
// the windows), national or economic code, telephone, address.
Table party(const QString& name) {
  return {name, File::Data,
          {{"id", ColumnType::Counter, {}},
           {"co", ColumnType::Integer, {}},
           {"pn", ColumnType::Text, {}},
           {"cn", ColumnType::Text, {}},
           {"di", ColumnType::Text, {}},
           {"ad", ColumnType::Text, {}}},
          {"pn"}};
}
}  // namespace store::layout
