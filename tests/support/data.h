#pragma once
// Reaching data files directly: on the test's program folder a statement that must succeed and
// the first value of a query; on any other file a list of statements.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "store/query.h"

namespace testsupport {

// Runs sql on data.mdb; a failure fails the test, naming the statement.
inline void exec(const QString& sql, const QVariantList& params = {}) {
  QVERIFY2(store::exec(store::File::Data, sql, params), qPrintable(sql));
}

inline QVariant value(const QString& sql, const QVariantList& params = {}) {
  return store::scalar(store::File::Data, sql, params);
}

inline int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }

// Every row of t5 as text, to tell that a refused write left the ledger exactly as it was.
inline QString ledgerImage() {
  QStringList out;
  store::Query q(store::File::Data, QStringLiteral("SELECT * FROM t5 ORDER BY id"));
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < 19; ++i) cells << q.value(i).toString();
    out << cells.join(u'|');
  }
  return out.join(u'\n');
}

// Runs statements on a data file outside the store (the store opens only the program's files);
// each must succeed.
inline void runOn(const QString& path, const QStringList& statements) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    QSqlQuery q(db);
    for (const QString& s : statements) QVERIFY2(q.exec(s), qPrintable(s));
    q = QSqlQuery();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("side"));
}

}  // namespace testsupport
