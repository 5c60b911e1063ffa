#include "store/sql_functions.h"
#include "store/tables/tables.h"

namespace store::layout {
// Expenses: head, description, date, amount.
Table expenses() {
  return {QStringLiteral("t18"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"costn", ColumnType::Text, {}},
           {"disc", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"m", ColumnType::Real, {}}},
          {"costn", "da", QStringLiteral("da WHERE ") + notPlainDate(QStringLiteral("da")), "m"}};
}
}  // namespace store::layout
