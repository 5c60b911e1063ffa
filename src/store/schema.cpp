/*
 * Turns the table layouts into SQLite text and looks them up. Table::ddl writes CREATE TABLE with
 * each column name quoted, its type and any default. Each index entry is comma-separated columns
 * with an optional " WHERE " condition: indexDdl turns it into CREATE INDEX IF NOT EXISTS, named
 * by indexName from the table, the columns and a hash of the condition. tables() builds each
 * file's layouts once, and names are found without regard to case.
 */
#include "store/schema.h"

#include "store/tables/tables.h"

namespace store {

namespace {
QString sqlType(ColumnType t) {
  switch (t) {
    case ColumnType::Counter: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Integer: return QStringLiteral("INTEGER");
    case ColumnType::Real: return QStringLiteral("REAL");
    case ColumnType::Currency: return QStringLiteral("REAL");
    case ColumnType::Text: return QStringLiteral("TEXT");
    case ColumnType::Variant: return QString();  // no affinity: values are kept as written
  }
  return QString();
}
}  // namespace

QString Table::ddl() const {
  QStringList cols;
  for (const Column& c : columns) {
    QString def = QStringLiteral("\"%1\"").arg(c.name);
    const QString type = sqlType(c.type);
    // A Variant column gets no type, so its definition is the quoted name alone, plus any default.
    if (!type.isEmpty()) def += QLatin1Char(' ') + type;
    // defaultSql is SQL text and is added as it stands, unquoted.
    if (!c.defaultSql.isEmpty()) def += QStringLiteral(" DEFAULT ") + c.defaultSql;
    cols << def;
  }
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, cols.join(QStringLiteral(", ")));
}

namespace {
const QString kWhere = QStringLiteral(" WHERE ");

// FNV-1a over the UTF-8 text: the same on every machine and in every run.
quint32 stableHash(const QString& text) {
  quint32 h = 2166136261u;
  for (const char c : text.toUtf8()) h = (h ^ quint8(c)) * 16777619u;
  return h;
}
}  // namespace

QStringList Table::indexColumns(const QString& entry) {
  const qsizetype where = entry.indexOf(kWhere);
  // "a,b WHERE c > 0" gives "a" and "b"; the split is only at commas, so spaces stay part of a
  // name.
  return (where < 0 ? entry : entry.left(where)).split(QLatin1Char(','));
}

QString Table::indexName(const QString& entry) const {
  const qsizetype where = entry.indexOf(kWhere);
  QString suffix = indexColumns(entry).join(QLatin1Char('_'));
  // A condition adds "_w" and its hash as 8 zero-padded hex digits, so the name depends on the
  // condition's text, alike in every run.
  if (where >= 0) suffix += QStringLiteral("_w%1").arg(stableHash(entry.mid(where + kWhere.size())), 8, 16, QLatin1Char('0'));
  return QStringLiteral("ix_%1_%2").arg(name, suffix);
}

QStringList Table::indexDdl() const {
  QStringList out;
  for (const QString& entry : indexes) {
    QStringList quoted;
    for (const QString& c : indexColumns(entry)) quoted << QStringLiteral("\"%1\"").arg(c);
    const qsizetype where = entry.indexOf(kWhere);
    // The appended part keeps its leading " WHERE ", which makes a partial index.
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)%4")
               .arg(indexName(entry), name, quoted.join(QLatin1Char(',')), where < 0 ? QString() : entry.mid(where));
  }
  return out;
}

const Column* Table::column(const QString& n) const {
  for (const Column& c : columns)
    if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

const std::vector<Table>& tables(File file) {
  static const std::vector<Table> data = {
      layout::persons(), layout::goods(),      layout::purchaseHeaders(), layout::movements(),
      layout::salesHeaders(), layout::personPurchasesSalesWork(), layout::shopDetails(),
      layout::invoicePrintWork(), layout::salesReportWork(), layout::statementWork(),
      layout::profitByNumbersWork(), layout::profitByDatesWork(), layout::stockReportWork(),
      layout::owners(), layout::ownerMovements(), layout::expenses(), layout::marketers()};
  static const std::vector<Table> users = {layout::users()};
  // Every file other than File::Data gets the users layout.
  return file == File::Data ? data : users;
}

const Table* findTable(File file, const QString& name) {
  for (const Table& t : tables(file))
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

}  // namespace store
