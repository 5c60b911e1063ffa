#include "store/tables/tables.h"

namespace store::layout {
// Persons: customers and suppliers.
Table persons() { return party(QStringLiteral("t1")); }

// The users of l.mdb: name, plain-text password (the file itself is sealed) and four rights,
// which may be null (a null right grants).
Table users() {
  return {QStringLiteral("t1"), File::Users,
          {{"id", ColumnType::Counter, {}},
           {"user", ColumnType::Text, {}},
           {"pass", ColumnType::Text, {}},
           {"info", ColumnType::Integer, {}},
           {"pay", ColumnType::Integer, {}},
           {"report", ColumnType::Integer, {}},
           {"tools", ColumnType::Integer, {}}},
          {}};
}
}  // namespace store::layout
