#include "masterdata/picker_rules.h"

#include <QRegularExpression>

#include "masterdata/goods_rules.h"
#include "store/query.h"

namespace masterdata::picker {

using store::File;

namespace {

QString tableName(Table table) { return table == Table::Goods ? QStringLiteral("t3") : QStringLiteral("t1"); }

PickRows read(const QString& sql, const QVariantList& params = {}) {
  PickRows rows(2);
  store::Cursor q(File::Data, sql, params);
  QString code, name;  // kept from row to row
  while (q.next()) {
    goods::codeText(q, 0, code);  // as the grid shows it
    q.text(1, name);
    rows.append({code, name});
  }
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

PickRows allRows(Table table) {
  return read(QStringLiteral("SELECT co, pn FROM %1 ORDER BY id").arg(tableName(table)));
}

PickRows searchRows(Table table, const QString& boxText) {
  const QString field = table == Table::Goods && readsAsNumber(boxText) ? QStringLiteral("co") : QStringLiteral("pn");
  return read(QStringLiteral("SELECT co, pn FROM %1 WHERE %2 LIKE ? ESCAPE '\\' ORDER BY id").arg(tableName(table), field),
              {store::containsPattern(searchText(boxText))});
}

PickRows goodsList() { return allRows(Table::Goods); }

PickRows goodsSearch(const QString& boxText) { return searchRows(Table::Goods, boxText); }

PickRows personList() { return allRows(Table::Persons); }

PickRows personSearch(const QString& boxText) { return searchRows(Table::Persons, boxText); }

}  // namespace masterdata::picker
