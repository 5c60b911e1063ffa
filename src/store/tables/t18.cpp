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
          {"costn", "da"}};
}
}  // namespace store::layout
