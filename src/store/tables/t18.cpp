#include "store/sql_functions.h"
#include "store/tables/tables.h"

namespace store::layout {
// Expenses: head, description, date, amount. The (costn, id, da, disc, m) index answers a head's
// expenses in table order, and their total, from the index alone.
Table expenses() {
  return {QStringLiteral("t18"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"costn", ColumnType::Text, {}},
           {"disc", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"m", ColumnType::Real, {}}},
          {"costn,id,da,disc,m", "da", QStringLiteral("da WHERE ") + notPlainDate(QStringLiteral("da")), "m"}};
}
}  // namespace store::layout
