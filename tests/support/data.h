#pragma once
// Reaching the data file of the test's program folder directly: a statement that must succeed,
// and the first value of a query.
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

}  // namespace testsupport
