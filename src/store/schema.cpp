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
    if (!type.isEmpty()) def += QLatin1Char(' ') + type;
    if (!c.defaultSql.isEmpty()) def += QStringLiteral(" DEFAULT ") + c.defaultSql;
    cols << def;
  }
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, cols.join(QStringLiteral(", ")));
}

QString Table::indexName(const QString& columns) const {
  QString suffix = columns;
  suffix.replace(QLatin1Char(','), QLatin1Char('_'));
  return QStringLiteral("ix_%1_%2").arg(name, suffix);
}

QStringList Table::indexDdl() const {
  QStringList out;
  for (const QString& cols : indexes) {
    QStringList quoted;
    for (const QString& c : cols.split(QLatin1Char(','))) quoted << QStringLiteral("\"%1\"").arg(c);
    out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(indexName(cols), name, quoted.join(QLatin1Char(',')));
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
  return file == File::Data ? data : users;
}

const Table* findTable(File file, const QString& name) {
  for (const Table& t : tables(file))
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

}  // namespace store
