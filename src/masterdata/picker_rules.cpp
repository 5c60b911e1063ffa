#include "masterdata/picker_rules.h"

#include <QRegularExpression>

#include "masterdata/goods_rules.h"
#include "store/query.h"
#include "store/stored_rows.h"

namespace masterdata::picker {

using store::File;

namespace {

// The searched texts are kept with their Latin letters as capitals, as the search text is.
constexpr auto kFolded = base::JoinedTexts::Letters::LatinCapitals;

QString tableName(Table table) { return table == Table::Goods ? QStringLiteral("t3") : QStringLiteral("t1"); }

// Appends the row (of a store::Cursor or a store::StoredRows), its code in column 0 and its
// name in column 1, as the grid shows them; code and name are strings kept from row to row.
template <typename Row>
void appendRow(PickRows& rows, const Row& q, QString& code, QString& name) {
  goods::codeText(q, 0, code);
  q.text(1, name);
  rows.append({code, name});
}

PickRows read(const QString& sql, const QVariantList& params = {}) {
  PickRows rows(2);
  store::Cursor q(File::Data, sql, params);
  QString code, name;
  while (q.next()) appendRow(rows, q, code, name);
  return rows;
}

}  // namespace

bool readsAsNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$"));
  return number.match(text).hasMatch();
}

QString searchText(const QString& boxText) {
  QString t = boxText.trimmed();
  for (QChar& c : t)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  return t;
}

PickRows searchRows(Table table, const QString& boxText) {
  const QString field = table == Table::Goods && readsAsNumber(boxText) ? QStringLiteral("co") : QStringLiteral("pn");
  return read(QStringLiteral("SELECT co, pn FROM %1 WHERE %2 LIKE ? ESCAPE '\\' ORDER BY id").arg(tableName(table), field),
              {store::containsPattern(searchText(boxText))});
}

PickList::PickList(Table table) : table_(table) {
  // The texts a LIKE of a field compares are the texts the rows show, unless the table holds a
  // real number (a code 12.5 or 1e20) or bytes: those are compared as the store writes them out,
  // and the list is then read with those texts beside the values.
  if (!read(QStringLiteral("SELECT co, pn FROM %1 ORDER BY id"), false))
    read(QStringLiteral("SELECT co, pn, CAST(co AS TEXT), CAST(pn AS TEXT) FROM %1 ORDER BY id"), true);
}

PickList::PickList(Table table, const QByteArray& stored) : table_(table) {
  store::StoredRows q(stored);
  if (q.columns() != 2 || !readRows(q, false))
    read(QStringLiteral("SELECT co, pn, CAST(co AS TEXT), CAST(pn AS TEXT) FROM %1 ORDER BY id"), true);
}

bool PickList::read(const QString& sql, bool withWrittenTexts) {
  store::Cursor q(File::Data, sql.arg(tableName(table_)));
  return readRows(q, withWrittenTexts);
}

bool PickList::extend(const QByteArray& added) {
  store::StoredRows q(added);
  typed_.clear();
  return q.columns() == 2 && appendRows(q, false);
}

template <typename Rows>
bool PickList::readRows(Rows& q, bool withWrittenTexts) {
  rows_ = PickRows(2);
  codes_ = names_ = base::JoinedTexts();
  plainCodes_ = everyCode_ = true;
  return appendRows(q, withWrittenTexts);
}

template <typename Rows>
bool PickList::appendRows(Rows& q, bool withWrittenTexts) {
  const bool searchesCodes = table_ == Table::Goods;
  QString code, name, text;  // kept from row to row
  while (q.next()) {
    // A column's type is read before its text (reading it as text may convert it).
    const bool hasCode = !q.isNull(0), hasName = !q.isNull(1);
    const bool wholeCode = !hasCode || q.isInteger(0);
    if (!withWrittenTexts && !((wholeCode || q.isText(0)) && (!hasName || q.isText(1)))) return false;
    plainCodes_ = plainCodes_ && wholeCode;
    everyCode_ = everyCode_ && hasCode;
    appendRow(rows_, q, code, name);
    if (!withWrittenTexts) {
      if (searchesCodes) codes_.add(hasCode, code, kFolded);
      names_.add(hasName, name, kFolded);
      continue;
    }
    if (searchesCodes) {
      q.text(2, text);
      codes_.add(hasCode, text, kFolded);
    }
    q.text(3, text);
    names_.add(hasName, text, kFolded);
  }
  return true;
}

QVector<int> PickList::search(const QString& boxText) const {
  const bool byCode = table_ == Table::Goods && readsAsNumber(boxText);
  const base::JoinedTexts& field = byCode ? codes_ : names_;
  const QString needle = searchText(boxText);
  // A row holding the new text holds every text the new text holds: the rows it can be in are
  // among those found for the latest search whose text the new text holds.
  while (!typed_.isEmpty() && (typed_.last().byCode != byCode || !needle.contains(typed_.last().needle)))
    typed_.removeLast();
  if (!typed_.isEmpty() && typed_.last().needle == needle) return typed_.last().found;
  // Going through a few rows one by one is quicker than the one pass over all of them.
  const bool amongFew = !typed_.isEmpty() && typed_.last().found.size() <= field.size() / 16;
  QVector<int> found = amongFew ? field.findAmong(needle, typed_.last().found) : field.find(needle);
  typed_.append({byCode, needle, found});
  return found;
}

}  // namespace masterdata::picker
