#pragma once
// The lists of the goods picker (t3) and the person picker (t1): the full list, the search as
// the user types, and the order of the rows. Plain functions over the store, usable without a
// window.
//
// Search. The typed text is trimmed and its Latin letters upper-cased; the query looks for it
// anywhere in the field ("contains"), with every character matched as itself: an apostrophe,
// "*", "%", "_", "[" and Persian digits are no wildcards and never reach the SQL text (the
// pattern is a bound parameter, see store::containsPattern). Latin letters match in either case.
// The goods picker searches codes when the text reads as a number and names otherwise; the
// person picker always searches names. An empty search matches every row that has a value in
// the searched field.
#include <QString>

#include "base/text_rows.h"

namespace masterdata::picker {

// A picker's list: rows of two texts, the code as the grid shows it ("" for a row without a
// code) and the name.
using PickRows = base::TextRows;

enum class Table { Goods, Persons };

// Whether a search text reads as a number: ASCII digits with an optional sign and at most one
// decimal point, blanks around it allowed ("12", " -3 ", "1.5", ".5"). An empty text, "12a",
// "1,500" and digits typed in the Persian layout are no number.
bool readsAsNumber(const QString& text);

// The text the query looks for: surrounding blanks removed, Latin letters a-z upper-cased,
// every other character as typed.
QString searchText(const QString& boxText);

// Every row of the table, in table order.
PickRows allRows(Table table);

// The rows whose searched field contains the search text, in table order: codes for a goods
// search text that reads as a number, names otherwise. Empty when the table cannot be read.
PickRows searchRows(Table table, const QString& boxText);

// What each picker lists, in table order. The picker windows sort what they show by code with
// the grids' generic sort: the goods picker its full list and its search results, the person
// picker its full list only.
PickRows goodsList();
PickRows goodsSearch(const QString& boxText);
PickRows personList();
PickRows personSearch(const QString& boxText);

}  // namespace masterdata::picker
