#pragma once
// The lists of the goods picker (t3) and the person picker (t1): the full list, the search as
// the user types, and the order of the rows. Plain functions over the store and the list a
// picker reads once when it becomes active, usable without a window.
//
// Search. The typed text is trimmed and its Latin letters upper-cased; the query looks for it
// anywhere in the field ("contains"), with every character matched as itself: an apostrophe,
// "*", "%", "_", "[" and Persian digits are no wildcards and never reach the SQL text (the
// pattern is a bound parameter, see store::containsPattern). Latin letters match in either case.
// The goods picker searches codes when the text reads as a number and names otherwise; the
// person picker always searches names. An empty search matches every row that has a value in
// the searched field.
#include <QString>
#include <QStringView>
#include <QVector>

#include "base/joined_texts.h"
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

// The rows whose searched field contains the search text, in table order: codes for a goods
// search text that reads as a number, names otherwise. Empty when the table cannot be read.
// Each call is a query over the whole table.
PickRows searchRows(Table table, const QString& boxText);

// A picker's list while the picker is active: every row of its table, read once, with the texts
// the search compares, so that each change of the search text is answered from memory with
// exactly the rows searchRows() finds in the table. The search is made on the field's stored
// text (a code as the store writes it out), Latin letters a-z folded to A-Z on both sides and
// every other character compared as itself; a row without a value in the field is never found,
// not even by an empty search text.
class PickList {
 public:
  PickList() = default;
  // Every row of the table, in table order; none when the table cannot be read.
  explicit PickList(Table table);
  // The same from the rows of "SELECT co, pn FROM <table> ORDER BY id" as stored bytes (see
  // store::storedRows).
  PickList(Table table, const QByteArray& stored);

  // Appends the rows read after the ones the list holds: rows of the same statement as stored
  // bytes. False, with the list half done, when they need the texts the store writes out of
  // their values (the list is then read anew).
  bool extend(const QByteArray& added);

  const PickRows& rows() const { return rows_; }
  // Whether every code is a whole number or empty: the codes then sort in one order, so that
  // any part of the list sorted by code is that part taken from the whole list sorted by code.
  bool plainCodes() const { return plainCodes_; }
  // Whether every row has a code and it is a whole number: the order by code is then strict, by
  // number, ties in table order.
  bool wholeCodes() const { return plainCodes_ && everyCode_; }

  // The positions in rows() of the rows a search for boxText finds, in table order. A text that
  // holds the text searched before (as typing on makes it) is looked for only among the rows
  // found before, and a text searched a moment ago (as deleting brings it back) is not searched
  // again.
  QVector<int> search(const QString& boxText) const;

 private:
  // One search made: its field, its text and the rows it found.
  struct Searched {
    bool byCode;
    QString needle;
    QVector<int> found;
  };

  // Reads the rows with the statement (its table left as %1), taking the texts the search
  // compares from its third and fourth columns or, without them, from the rows as shown; false
  // when, without them, a value is met whose written text may differ from the shown one.
  bool read(const QString& sql, bool withWrittenTexts);
  template <typename Rows>
  bool readRows(Rows& q, bool withWrittenTexts);
  // The same, appending to the rows held.
  template <typename Rows>
  bool appendRows(Rows& q, bool withWrittenTexts);

  Table table_ = Table::Goods;
  PickRows rows_{2};
  base::JoinedTexts codes_, names_;  // the searched fields, Latin letters as capitals
  bool plainCodes_ = true;
  bool everyCode_ = true;
  // The searches made, each text holding the text before it; the last is the latest search.
  mutable QVector<Searched> typed_;
};

}  // namespace masterdata::picker
