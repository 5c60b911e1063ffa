/*
 * Runs SQL on the store's connections in two ways: Query goes through QSqlQuery and
 * Connection::run, while Cursor prepares and steps a sqlite3 statement directly and reads columns
 * by type without building QVariants. A failure while reading the data file outside a write
 * transaction is reported through noteFailedReading; a Cursor on an OwnReader reports nothing. The
 * first lock a Cursor takes falls inside a WaitScope. exec and scalar are one-call helpers, and
 * containsPattern builds a LIKE pattern.
 */
#include "store/query.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QStringDecoder>

#include <sqlite3.h>

#include "store/action.h"
#include "store/read_ahead.h"
#include "store/whole_text.h"

namespace store {

Query::Query(File file, const QString& sql, const QVariantList& params) : conn_(Connection::open(file)), file_(file) {
  // When the run fails, ok_ stays false and next() returns false at once.
  ok_ = conn_.run(query_, sql, params, false);
  if (!ok_) noteFailure();
}

void Query::noteFailure() const {
  // Only the data file counts, and a failure inside a write transaction is not counted as failed
  // reading.
  if (file_ == File::Data && !conn_.inWriteTransaction()) noteFailedReading();
}

bool Query::next() {
  if (!ok_) return false;
  if (query_.next()) return true;
  // The rows ended by an error: the reading failed.
  if (query_.lastError().isValid()) {
    ok_ = false;
    noteFailure();
  }
  return false;
}

QVariant Query::value(const QString& field) const {
  // The record is fetched once and kept; an unknown field name gives indexOf -1 and so an invalid
  // QVariant.
  if (!record_) record_ = query_.record();
  const int i = record_->indexOf(field);
  return i < 0 ? QVariant() : query_.value(i);
}

QVariant Query::value(int index) const { return query_.value(index); }

Cursor::Cursor(File file, const QString& sql, const QVariantList& params)
    : conn_(Connection::open(file)), dataFile_(file == File::Data) {
  // Preparing can read the schema under the file's lock, so it may wait for another copy like a
  // first step.
  WaitScope waitScope;
  prepare(conn_.handle(), sql, params);
  if (!stmt_) noteFailure();
}

void Cursor::noteFailure() const {
  if (dataFile_ && !conn_.inWriteTransaction()) noteFailedReading();
}

Cursor::Cursor(const OwnReader& reader, const QString& sql, const QVariantList& params) {
  // Runs on the reader's own handle, with no wait scope and no failure reporting.
  prepare(reader.handle(), sql, params);
}

void Cursor::prepare(sqlite3* db, const QString& sql, const QVariantList& params) {
  // A null handle or a failed prepare leaves stmt_ null; next() then returns false and sets
  // lastStep_ to SQLITE_ERROR.
  if (!db || sqlite3_prepare16_v2(db, sql.utf16(), -1, &stmt_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return;
  }
  // Parameters bound as the Qt driver binds them.
  for (int i = 0; i < params.size(); ++i) {
    const QVariant& p = params.at(i);
    int rc = SQLITE_OK;
    if (p.isNull()) {
      // SQLite numbers parameters from 1: params[0] binds to the first placeholder.
      rc = sqlite3_bind_null(stmt_, i + 1);
    } else {
      switch (p.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
          // Every whole-number kind, Bool included, binds as a 64-bit integer (true as 1).
          rc = sqlite3_bind_int64(stmt_, i + 1, p.toLongLong());
          break;
        case QMetaType::Double:
          rc = sqlite3_bind_double(stmt_, i + 1, p.toDouble());
          break;
        case QMetaType::QByteArray: {
          const QByteArray bytes = p.toByteArray();
          // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because bytes ends with
          // this case.
          rc = sqlite3_bind_blob(stmt_, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
          break;
        }
        default: {
          const QString text = p.toString();
          // The length is in bytes, not characters: "abc" gives 6. Any other kind is bound as its
          // toString text.
          rc = sqlite3_bind_text16(stmt_, i + 1, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
      }
    }
    // A failed bind drops the statement, so the cursor acts as one whose prepare failed.
    if (rc != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      return;
    }
  }
}

Cursor::~Cursor() { sqlite3_finalize(stmt_); }

static_assert(SQLITE_DONE == 101);

int Cursor::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

bool Cursor::next() {
  if (!stmt_) {
    lastStep_ = SQLITE_ERROR;
    return false;
  }
  // lastStep_ 0 means not yet stepped; sqlite3_step never returns SQLITE_OK, so a stepped cursor
  // never reads 0.
  if (lastStep_ == 0) {
    // The first step takes the file's lock, and may wait for another copy: the wait is over with it.
    WaitScope waitScope;
    lastStep_ = sqlite3_step(stmt_);
  } else {
    lastStep_ = sqlite3_step(stmt_);
  }
  if (lastStep_ == SQLITE_ROW) return true;
  // SQLITE_DONE is the normal end; any other code is reported as a failure.
  if (lastStep_ != SQLITE_DONE) noteFailure();
  return false;
}

// Column accessors read the current row and are only meaningful after next() returned true;
// indexes start at 0.
bool Cursor::isNull(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

double Cursor::real(int index) const { return sqlite3_column_double(stmt_, index); }

QString Cursor::text(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_TEXT:  // the data files hold UTF-8
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                               sqlite3_column_bytes(stmt_, index));
    case SQLITE_INTEGER:
      // An integer becomes decimal text, e.g. 42 gives "42".
      return QString::number(sqlite3_column_int64(stmt_, index));
    case SQLITE_NULL:
      return QString();
    default:
      // Floats and blobs go through value().
      return value(index).toString();
  }
}

void Cursor::text(int index, QString& into) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_TEXT: {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
      const int size = sqlite3_column_bytes(stmt_, index);
      into.resize(size);  // UTF-8 never takes more UTF-16 units than bytes
      QStringDecoder utf8(QStringDecoder::Utf8);
      // appendToBuffer returns the end of what it wrote: "é" is 2 bytes and 1 unit, so into is
      // sized 2 and then cut to 1. Reusing into keeps its buffer across rows.
      const QChar* end = utf8.appendToBuffer(into.data(), QByteArrayView(bytes, size));
      into.truncate(end - into.constData());
      return;
    }
    case SQLITE_INTEGER:
      writeWhole(sqlite3_column_int64(stmt_, index), into);
      return;
    case SQLITE_NULL:
      into.clear();
      return;
    default:
      into = value(index).toString();
  }
}

bool Cursor::isReal(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_FLOAT; }

bool Cursor::isInteger(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_INTEGER; }

bool Cursor::isText(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_TEXT; }

Cursor::Kind Cursor::kind(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_NULL: return Kind::Null;
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_TEXT: return Kind::Text;
    default: return Kind::Other;
  }
}

qint64 Cursor::whole(int index) const { return sqlite3_column_int64(stmt_, index); }

QByteArrayView Cursor::utf8(int index) const {
  // The view points into SQLite's memory and is valid only until the next step, reset or finalize;
  // a NULL column gives an empty view.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  return QByteArrayView(bytes, sqlite3_column_bytes(stmt_, index));
}

Cursor::Field Cursor::field(int index) const {
  // One call that locks the connection; the value's own accessors do not.
  sqlite3_value* v = sqlite3_column_value(stmt_, index);
  Field f;
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: break;
    case SQLITE_INTEGER:
      f.kind = Kind::Integer;
      f.whole = sqlite3_value_int64(v);
      break;
    case SQLITE_FLOAT:
      f.kind = Kind::Real;
      f.real = sqlite3_value_double(v);
      break;
    case SQLITE_TEXT:
      f.kind = Kind::Text;
      // Same lifetime as utf8(): the text lives until the statement moves on.
      f.utf8 = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
      break;
    // Blobs are marked Other and carry no value.
    default: f.kind = Kind::Other;
  }
  return f;
}

QVariant Cursor::value(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(stmt_, index));
    case SQLITE_TEXT:
      return QVariant(text(index));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, index)),
                                 sqlite3_column_bytes(stmt_, index)));
    default:
      // A NULL column gives a null QVariant of type QString rather than an invalid one.
      return QVariant(QMetaType::fromType<QString>());
  }
}

bool exec(File file, const QString& sql, const QVariantList& params) {
  Connection conn = Connection::open(file);
  QSqlQuery q;
  const bool ok = conn.run(q, sql, params, true);
  // Lets go of the query's statement before conn ends.
  q = QSqlQuery();
  return ok;
}

QVariant scalar(File file, const QString& sql, const QVariantList& params) {
  Query q(file, sql, params);
  // No row or a failed query gives an invalid QVariant.
  return q.next() ? q.value(0) : QVariant();
}

QString containsPattern(const QString& text) {
  QString escaped;
  escaped.reserve(text.size() + 2);
  for (const QChar c : text) {
    // The pattern needs ESCAPE '\' in the SQL, since SQLite's LIKE has no escape of its own:
    // "50%_a" becomes "%50\%\_a%".
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) escaped += QLatin1Char('\\');
    escaped += c;
  }
  return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace store
