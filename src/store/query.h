#pragma once
// Direct queries over a data file: the name lists, searches, and any look-up or sum that a
// handler needs. Typed text reaches the store only as bound parameters.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <optional>

#include "store/connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class OwnReader;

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
  // A failed reading of the data file outside a write is counted (store/action.h).
  void noteFailure() const;

  Connection conn_;
  File file_;
  QSqlQuery query_;
  bool ok_ = false;
  mutable std::optional<QSqlRecord> record_;  // the result's fields, asked once
};

// A SELECT read straight from SQLite, for lists of many thousand rows: a value is made only
// when it is asked for, and numbers need no QVariant. Values are as Query gives them.
class Cursor {
 public:
  Cursor(File file, const QString& sql, const QVariantList& params = {});
  // The same over a connection of a thread's own (the reader outlives the cursor).
  Cursor(const OwnReader& reader, const QString& sql, const QVariantList& params = {});
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  int columnCount() const;
  bool next();
  // Whether next() went past the last row (false after an error ended the rows).
  bool done() const { return lastStep_ == kDone; }
  bool isNull(int index) const;
  double real(int index) const;   // a number (0 for null)
  QString text(int index) const;  // the value's text ("" for null)
  // The same into a string the caller keeps from row to row: no allocation once it is long enough.
  void text(int index, QString& into) const;
  bool isReal(int index) const;
  bool isInteger(int index) const;
  bool isText(int index) const;
  // The storage class of the value, asked once (for reading many columns of many rows).
  enum class Kind { Null, Integer, Real, Text, Other };
  Kind kind(int index) const;
  QVariant value(int index) const;
  qint64 whole(int index) const;          // an integer value
  QByteArrayView utf8(int index) const;   // a text value's bytes, valid until next()
  // The value's kind with its number or its text's bytes (valid until next()), asked of SQLite
  // at once: for reading every value of many rows.
  struct Field {
    Kind kind = Kind::Null;
    qint64 whole = 0;    // Integer
    double real = 0;     // Real
    QByteArrayView utf8;  // Text
  };
  Field field(int index) const;

 private:
  static constexpr int kDone = 101;  // SQLite's SQLITE_DONE
  void prepare(sqlite3* db, const QString& sql, const QVariantList& params);
  // A failed reading of the data file outside a write is counted (store/action.h).
  void noteFailure() const;

  Connection conn_;
  bool dataFile_ = false;  // a reading of the program folder's data file (not a thread's own reader)
  sqlite3_stmt* stmt_ = nullptr;
  int lastStep_ = 0;
};

// Runs a statement that writes (INSERT, UPDATE, DELETE). False when the store refused it.
bool exec(File file, const QString& sql, const QVariantList& params = {});

// The first column of the first row, or null when there is none or the query failed.
QVariant scalar(File file, const QString& sql, const QVariantList& params = {});

// A LIKE pattern that matches the text anywhere in a field, with every character of the text
// matched as itself ("%", "_", "*", "'" included). Use with ESCAPE '\'.
QString containsPattern(const QString& text);

}  // namespace store
