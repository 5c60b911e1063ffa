#include "store/tables/tables.h"

namespace store::layout {
// Work table of the sales and purchase invoice prints: one row per goods line. The quantity
// column holds a number (sales) or a formatted text (purchases), so it keeps what is written.
Table invoicePrintWork() {
  return {QStringLiteral("t10"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"fn", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"pnf", ColumnType::Text, {}},
           {"cmelif", ColumnType::Text, {}},
           {"telf", ColumnType::Text, {}},
           {"addrf", ColumnType::Text, {}},
           {"telhaf", ColumnType::Text, {}},
           {"pnk", ColumnType::Text, {}},
           {"addrk", ColumnType::Text, {}},
           {"cmelik", ColumnType::Text, {}},
           {"telk", ColumnType::Text, {}},
           {"pn", ColumnType::Text, {}},
           {"qu", ColumnType::Variant, {}},
           {"unitn", ColumnType::Text, {}},
           {"perunitn", ColumnType::Text, {}},
           {"m", ColumnType::Real, {}},
           {"mo", ColumnType::Real, {}},
           {"sum", ColumnType::Real, {}},
           {"off", ColumnType::Real, {}},
           {"tax", ColumnType::Real, {}},
           {"ba", ColumnType::Real, {}},
           {"ra", ColumnType::Real, {}},
           {"mandehbedehi", ColumnType::Real, {}},
           {"tozih", ColumnType::Text, {}}},
          {}};
}
}  // namespace store::layout
