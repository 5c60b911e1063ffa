#include "store/query.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <vector>

#include <sqlite3.h>

namespace store {

Query::Query(File file, const QString& sql, const QVariantList& params) : conn_(Connection::open(file)) {
  ok_ = conn_.run(query_, sql, params, false);
}

bool Query::next() { return ok_ && query_.next(); }

QVariant Query::value(const QString& field) const {
  const int i = query_.record().indexOf(field);
  return i < 0 ? QVariant() : query_.value(i);
}

QVariant Query::value(int index) const { return query_.value(index); }

bool readRows(File file, const QString& sql, const std::function<void(const RawValue* values, int count)>& take) {
  Connection conn = Connection::open(file);
  if (!conn.isOpen()) return false;
  const QVariant h = conn.database().driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
  sqlite3* db = *static_cast<sqlite3* const*>(h.data());
  sqlite3_stmt* stmt = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false;
  }
  const int n = sqlite3_column_count(stmt);
  std::vector<RawValue> values(n);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    for (int i = 0; i < n; ++i) {
      RawValue& v = values[i];
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
          v.type = RawValue::Whole;
          v.whole = sqlite3_column_int64(stmt, i);
          break;
        case SQLITE_FLOAT:
          v.type = RawValue::Real;
          v.real = sqlite3_column_double(stmt, i);
          break;
        case SQLITE_NULL:
          v.type = RawValue::Null;
          break;
        default:
          v.type = RawValue::Text;
          v.text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
          v.bytes = sqlite3_column_bytes(stmt, i);
          break;
      }
    }
    take(values.data(), n);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

bool exec(File file, const QString& sql, const QVariantList& params) {
  Connection conn = Connection::open(file);
  QSqlQuery q;
  const bool ok = conn.run(q, sql, params, true);
  q = QSqlQuery();
  return ok;
}

QVariant scalar(File file, const QString& sql, const QVariantList& params) {
  Query q(file, sql, params);
  return q.next() ? q.value(0) : QVariant();
}

QString containsPattern(const QString& text) {
  QString escaped;
  escaped.reserve(text.size() + 2);
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) escaped += QLatin1Char('\\');
    escaped += c;
  }
  return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace store
