#include "masterdata/picker_rules.h"

#include <optional>
#include <vector>

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include "store/query.h"
#include "ui/numbers.h"

namespace masterdata::picker {

using store::File;

namespace {

QString tableName(Table table) { return table == Table::Goods ? QStringLiteral("t3") : QStringLiteral("t1"); }

// A code as the grid shows it: a whole number without decimals, any other value as its text.
QString codeText(const QVariant& v) {
  if (v.isNull()) return QString();
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
}

QVector<PickRow> read(const QString& sql, const QVariantList& params = {}) {
  QVector<PickRow> rows;
  store::Query q(File::Data, sql, params);
  while (q.next()) rows.append({codeText(q.value(0)), q.value(1).toString()});
  return rows;
}

// The comparison of the grids' generic sort, with each cell's number read once.
struct SortKey {
  std::optional<double> number;
  const QString* text;
};

// The number a code reads as: plain whole numbers (nearly every code) are read here at once, any
// other text as the grid sort reads it.
std::optional<double> codeNumber(const QString& code) {
  const qsizetype n = code.size();
  qsizetype i = n > 0 && code[0] == QLatin1Char('-') ? 1 : 0;
  if (n == i || n - i > 15) return ui::parseShownNumber(code);
  qint64 v = 0;
  for (; i < n; ++i) {
    const char16_t c = code[i].unicode();
    if (c < u'0' || c > u'9') return ui::parseShownNumber(code);
    v = v * 10 + (c - u'0');
  }
  return code[0] == QLatin1Char('-') ? -double(v) : double(v);
}

int compareKeys(const SortKey& a, const SortKey& b) {
  if (a.number && b.number) return *a.number < *b.number ? -1 : (*a.number > *b.number ? 1 : 0);
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Persian, QLocale::Iran));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator.compare(*a.text, *b.text);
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

QVector<PickRow> allRows(Table table) {
  return read(QStringLiteral("SELECT co, pn FROM %1 ORDER BY id").arg(tableName(table)));
}

QVector<PickRow> searchRows(Table table, const QString& boxText) {
  const QString field = table == Table::Goods && readsAsNumber(boxText) ? QStringLiteral("co") : QStringLiteral("pn");
  return read(QStringLiteral("SELECT co, pn FROM %1 WHERE %2 LIKE ? ESCAPE '\\' ORDER BY id").arg(tableName(table), field),
              {store::containsPattern(searchText(boxText))});
}

void sortByCode(QVector<PickRow>& rows) {
  const int n = int(rows.size());
  if (n < 2) return;
  std::vector<SortKey> keys(n);
  for (int i = 0; i < n; ++i) keys[i] = {codeNumber(rows[i].code), &rows[i].code};
  // The same bottom-up merge as the grid's sort, so both give the same order even where a
  // comparison mixes numbers and texts (no strict ordering, which std::sort must not be given).
  std::vector<int> order(n), buffer(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  for (int width = 1; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      const int mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi)
        buffer[k++] = compareKeys(keys[order[j]], keys[order[i]]) < 0 ? order[j++] : order[i++];
      while (i < mid) buffer[k++] = order[i++];
      while (j < hi) buffer[k++] = order[j++];
    }
    order.swap(buffer);
  }
  QVector<PickRow> sorted;
  sorted.reserve(n);
  for (int i : order) sorted.append(std::move(rows[i]));
  rows = std::move(sorted);
}

QVector<PickRow> goodsList() {
  QVector<PickRow> rows = allRows(Table::Goods);
  sortByCode(rows);
  return rows;
}

QVector<PickRow> goodsSearch(const QString& boxText) {
  QVector<PickRow> rows = searchRows(Table::Goods, boxText);
  sortByCode(rows);
  return rows;
}

QVector<PickRow> personList() {
  QVector<PickRow> rows = allRows(Table::Persons);
  sortByCode(rows);
  return rows;
}

QVector<PickRow> personSearch(const QString& boxText) { return searchRows(Table::Persons, boxText); }

}  // namespace masterdata::picker
