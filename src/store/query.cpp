#include "store/query.h"

#include <QSqlRecord>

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
