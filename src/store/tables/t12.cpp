#include "store/tables/tables.h"

namespace store::layout {
// Work table of the persons' account statement: a debit or a credit per line.
Table statementWork() {
  return {QStringLiteral("t12"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"cda", ColumnType::Text, {}},
           {"bn", ColumnType::Text, {}},
           {"fn", ColumnType::Text, {}},
           {"bed", ColumnType::Real, {}},
           {"bes", ColumnType::Real, {}},
           {"da", ColumnType::Text, {}},
           {"df", ColumnType::Text, {}},
           {"de", ColumnType::Text, {}}},
          {}};
}
}  // namespace store::layout
