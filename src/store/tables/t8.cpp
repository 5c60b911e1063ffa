/*
 * Gives the t8 work table its layout: a counter id, text columns and three real amounts, all in
 * the Data file.
 */
#include "store/tables/tables.h"

namespace store::layout {
// Work table of the purchases-or-sales-of-one-person report.
Table personPurchasesSalesWork() {
  // The empty last list gives this work table no index.
  return {QStringLiteral("t8"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"cda", ColumnType::Text, {}},
           {"fn", ColumnType::Text, {}},
           {"sn", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"pn", ColumnType::Text, {}},
           {"mo", ColumnType::Real, {}},
           {"df", ColumnType::Text, {}},
           {"de", ColumnType::Text, {}},
           {"totalvat", ColumnType::Real, {}},
           {"totaloff", ColumnType::Real, {}}},
          {}};
}
}  // namespace store::layout
