#pragma once
// Direct queries over a data file: the name lists, searches, and any look-up or sum that a
// handler needs. Typed text reaches the store only as bound parameters.
#include <QSqlQuery>
#include <QVariant>
#include <functional>

#include "store/connection.h"

namespace store {

class Query {
 public:
  // Runs the SELECT at once; rows come as the statement orders them (table order when it
  // asks for "ORDER BY id").
  Query(File file, const QString& sql, const QVariantList& params = {});

  bool ok() const { return ok_; }
  bool next();
  QVariant value(const QString& field) const;  // case-insensitive; null when absent
  QVariant value(int index) const;

 private:
  Connection conn_;
  QSqlQuery query_;
  bool ok_ = false;
};

// One value of a row read by readRows(), as the store holds it; a text is its UTF-8 bytes,
// valid until the next row.
struct RawValue {
  enum Type { Null, Whole, Real, Text } type = Null;
  qint64 whole = 0;
  double real = 0;
  const char* text = nullptr;
  int bytes = 0;
};

// Runs a SELECT that takes no parameters and hands each row's values to take, without making a
// QVariant of each: for reading many rows fast. False when the statement failed.
bool readRows(File file, const QString& sql, const std::function<void(const RawValue* values, int count)>& take);

// Runs a statement that writes (INSERT, UPDATE, DELETE). False when the store refused it.
bool exec(File file, const QString& sql, const QVariantList& params = {});

// The first column of the first row, or null when there is none or the query failed.
QVariant scalar(File file, const QString& sql, const QVariantList& params = {});

// A LIKE pattern that matches the text anywhere in a field, with every character of the text
// matched as itself ("%", "_", "*", "'" included). Use with ESCAPE '\'.
QString containsPattern(const QString& text);

}  // namespace store
