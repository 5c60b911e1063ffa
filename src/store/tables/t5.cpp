#include "store/sql_functions.h"
#include "store/tables/tables.h"

namespace store::layout {
// The ledger: every invoice line, discount and tax row, receipt, payment and opening balance.
// The invoice number is text here (rows match the number box's text exactly); pieces per unit
// is the text of the goods' value at the time of the line. ba, off and tax read 0 when unset,
// since balances count only rows whose cash part is not negative. The (pn, qu) index answers the
// stock of a goods item, and of all goods at once, from the index alone; (pn, khph, da) and
// (pn, khph, m) the last and the highest purchase price of a goods item in a seek each; the two
// that begin (bn, ba, ra) and (sn, ba, bn, ra) the balance and the statement of a person from the
// index alone.
Table movements() {
  return {QStringLiteral("t5"), File::Data,
          {{"id", ColumnType::Counter, {}},
           {"fn", ColumnType::Text, {}},
           {"pn", ColumnType::Text, {}},
           {"qu", ColumnType::Real, {}},
           {"m", ColumnType::Real, {}},
           {"mo", ColumnType::Real, {}},
           {"ba", ColumnType::Real, "0"},
           {"ra", ColumnType::Real, {}},
           {"rkh", ColumnType::Currency, {}},
           {"unitn", ColumnType::Text, {}},
           {"perunitn", ColumnType::Text, {}},
           {"bazaryab", ColumnType::Text, {}},
           {"da", ColumnType::Text, {}},
           {"bn", ColumnType::Text, {}},
           {"sn", ColumnType::Text, {}},
           {"ad", ColumnType::Text, {}},
           {"khph", ColumnType::Integer, {}},
           {"off", ColumnType::Integer, "0"},
           {"tax", ColumnType::Integer, "0"}},
          {"pn,qu", "fn,khph", "bn", "sn", "bazaryab", "da",
           // For the reports' range tests: the rows whose date is not of the plain form, and the
           // sales rows whose invoice number is not.
           QStringLiteral("da WHERE ") + notPlainDate(QStringLiteral("da")),
           QStringLiteral("fn,khph WHERE khph = 2 AND ") + notPlainNumber(QStringLiteral("fn")),
           // Every column the cash totals read (khph not first, so that no statement testing the
           // kind reads the rows of half the ledger through it).
           "ra,ba,khph,off",
           // The sales discount rows in table order, for the profit reports' sums. Keyed on id
           // so that no statement finds rows through it by another column's value.
           "id WHERE khph = 2 AND off = 1",
           "pn,khph,da", "pn,khph,m",
           // The sales goods lines in table order with every column the sales report of all
           // goods copies, so that its fill reads them without the rest of the ledger.
           "id,pn,bn,fn,qu,da,mo WHERE khph = 2 AND off = 0 AND tax = 0",
           "bn,ba,ra,khph,da,fn", "sn,ba,bn,ra,khph,da,fn"}};
}
}  // namespace store::layout
