/*
 * Keeps an in-memory copy of one table's rows, walks it with a position, and writes changes back
 * one row at a time. read rebuilds the column names, their schema types, the id column and the
 * rows. setField coerces a value into the current row and marks that field dirty. update inserts
 * or updates only the dirty fields, keyed by id. remove deletes by id but keeps the row in the
 * copy, flagged and counted. addNew, update and remove need a successful read first, shown by
 * attached_.
 */
#include "store/datacontrol.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "store/action.h"
#include "store/connection.h"

namespace store {

namespace {
// Numeric variant types convert directly. Anything else is trimmed and parsed as C-locale text, so
// " 2.5 " gives 2.5. A NaN or infinite result is refused, and out is then left untouched.
bool parseNumber(const QVariant& v, double* out) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
      *out = v.toDouble();
      return true;
    default:
      break;
  }
  bool ok = false;
  const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
  if (ok && std::isfinite(d)) *out = d;
  return ok && std::isfinite(d);
}

// A default that parses as a number becomes a double for Real and Currency columns and a truncated
// integer otherwise: "2.7" gives 2. Other text loses one pair of outer single quotes, so "'abc'"
// gives abc.
QVariant defaultValue(const Column& c) {
  if (c.defaultSql.isEmpty()) return QVariant();
  bool ok = false;
  const double d = c.defaultSql.toDouble(&ok);
  if (ok) return c.type == ColumnType::Real || c.type == ColumnType::Currency ? QVariant(d) : QVariant(qint64(d));
  QString s = c.defaultSql;
  if (s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\''))) s = s.mid(1, s.size() - 2);
  return s;
}
}  // namespace

QVariant coerce(ColumnType type, const QVariant& value, bool* ok) {
  *ok = true;
  // Null or invalid input stays null and counts as accepted, for every column type.
  if (!value.isValid() || value.isNull()) return QVariant();
  double d = 0;
  switch (type) {
    case ColumnType::Counter:
    case ColumnType::Integer:
      // Magnitudes beyond 9e18 would overflow qint64, so they are refused.
      if (!parseNumber(value, &d) || std::fabs(d) > 9.0e18) break;
      return QVariant(qint64(std::nearbyint(d)));  // ties to the even neighbour
    case ColumnType::Real:
      if (!parseNumber(value, &d)) break;
      return QVariant(d);
    case ColumnType::Currency:
      if (!parseNumber(value, &d)) break;
      // Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346.
      return QVariant(std::nearbyint(d * 10000.0) / 10000.0);
    case ColumnType::Text:
      // Doubles become text with 15 significant digits, so 0.1 reads "0.1".
      if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
      return value.toString();
    case ColumnType::Variant:
      return value;
  }
  *ok = false;
  return QVariant();
}

DataControl::DataControl(File file, const QString& table)
    : file_(file), table_(table), def_(findTable(file, table)) {}

bool DataControl::refresh() { return read(QString(), {}); }

bool DataControl::refreshWhere(const QString& condition, const QVariantList& params) {
  return read(condition, params);
}

bool DataControl::read(const QString& condition, const QVariantList& params) {
  // Every piece of state is reset first, so a failed read leaves an empty copy at its end,
  // unattached.
  rows_.clear();
  deletedCount_ = 0;
  columns_.clear();
  types_.clear();
  keyColumn_ = -1;
  pos_ = 0;
  attached_ = false;
  if (!def_) return false;
  Connection conn = Connection::open(file_);
  // The statement uses the schema's table name, not the name given to the constructor.
  QString sql = QStringLiteral("SELECT * FROM %1").arg(def_->name);
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += QStringLiteral(" ORDER BY id");
  // A failed reading of the data file outside a write is counted (store/action.h).
  const auto failed = [&] {
    if (file_ == File::Data && !conn.inWriteTransaction()) noteFailedReading();
    rows_.clear();
    return false;
  };
  QSqlQuery q;
  if (!conn.run(q, sql, params, false)) return failed();
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) {
    const QString name = rec.fieldName(i).toLower();
    columns_ << name;
    const Column* c = def_->column(name);
    // A column the schema does not know takes Variant, which coerce passes through unchanged.
    types_ << (c ? c->type : ColumnType::Variant);
    if (name == QLatin1String("id")) keyColumn_ = i;
  }
  const int n = columns_.size();
  while (q.next()) {
    Row row;
    row.values.reserve(n);
    for (int i = 0; i < n; ++i) row.values << q.value(i);
    row.dirty = QVector<bool>(n, false);
    rows_.push_back(std::move(row));
  }
  // An error that ends the stepping leaves the rows half read; failed() clears them.
  if (q.lastError().isValid()) return failed();  // the rows ended by an error
  attached_ = true;
  return true;
}

// Rows deleted from the file but still kept in the copy are not counted.
int DataControl::recordCount() const { return int(rows_.size()) - deletedCount_; }

void DataControl::skipDeleted() {
  while (pos_ < rows_.size() && rows_[pos_].deleted) ++pos_;
}

void DataControl::moveFirst() {
  pos_ = 0;
  skipDeleted();
}

void DataControl::moveNext() {
  if (pos_ < rows_.size()) ++pos_;
  skipDeleted();
}

void DataControl::moveLast() {
  // With no rows left undeleted, the position stays at the end and eof() is true.
  pos_ = int(rows_.size());
  for (int i = int(rows_.size()) - 1; i >= 0; --i)
    if (!rows_[i].deleted) {
      pos_ = i;
      break;
    }
}

bool DataControl::eof() const { return pos_ >= rows_.size(); }

// Counts the undeleted rows up to and including the current one: for rows a, deleted b, c at index
// 2 this gives 2.
int DataControl::absolutePosition() const {
  if (eof()) return 0;
  int n = 0;
  for (int i = 0; i <= pos_; ++i)
    if (!rows_[i].deleted) ++n;
  return n;
}

int DataControl::columnIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant DataControl::field(const QString& name) const {
  if (eof() || rows_[pos_].deleted) return QVariant();
  const int i = columnIndex(name);
  return i < 0 ? QVariant() : rows_[pos_].values[i];
}

void DataControl::setField(const QString& name, const QVariant& value) {
  if (eof() || rows_[pos_].deleted) return;
  const int i = columnIndex(name);
  // The id column is never set by the caller.
  if (i < 0 || i == keyColumn_) return;
  bool ok = false;
  const QVariant v = coerce(types_[i], value, &ok);
  if (!ok) return;
  rows_[pos_].values[i] = v;
  rows_[pos_].dirty[i] = true;
}

bool DataControl::addNew() {
  if (!attached_) return false;
  Row row;
  for (int i = 0; i < columns_.size(); ++i) {
    const Column* c = def_->column(columns_[i]);
    row.values << (c ? defaultValue(*c) : QVariant());
  }
  // Defaults are not marked dirty, so the INSERT leaves those columns to the table's own defaults.
  row.dirty = QVector<bool>(columns_.size(), false);
  row.isNew = true;
  rows_.push_back(std::move(row));
  pos_ = int(rows_.size()) - 1;
  return true;
}

QVariant DataControl::keyOf(const Row& row) const {
  return keyColumn_ < 0 ? QVariant() : row.values[keyColumn_];
}

bool DataControl::update() {
  if (!attached_ || eof()) return false;
  Row& row = rows_[pos_];
  if (row.deleted) return false;
  Connection conn = Connection::open(file_);
  QSqlQuery q;
  QStringList names;
  QVariantList params;
  if (row.isNew) {
    QStringList marks;
    for (int i = 0; i < columns_.size(); ++i) {
      if (i == keyColumn_ || !row.dirty[i]) continue;
      names << QStringLiteral("\"%1\"").arg(columns_[i]);
      marks << QStringLiteral("?");
      params << row.values[i];
    }
    // With no dirty field, the row is inserted with the table defaults alone.
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(def_->name)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(def_->name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // A refused insert drops the new row from the copy and leaves the position at the end.
    if (!conn.run(q, sql, params, true)) {
      rows_.remove(pos_);
      pos_ = int(rows_.size());
      return false;
    }
    // The new row takes the id the store assigned.
    if (keyColumn_ >= 0) row.values[keyColumn_] = q.lastInsertId();
    row.isNew = false;
  } else {
    for (int i = 0; i < columns_.size(); ++i) {
      if (i == keyColumn_ || !row.dirty[i]) continue;
      names << QStringLiteral("\"%1\" = ?").arg(columns_[i]);
      params << row.values[i];
    }
    // Nothing changed, so nothing is written and the update counts as done.
    if (names.isEmpty()) return true;
    params << keyOf(row);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(def_->name, names.join(QLatin1Char(',')));
    // Exactly one row must match the id. On failure the dirty flags stay set, so a later update
    // writes those fields again.
    if (!conn.run(q, sql, params, true) || q.numRowsAffected() != 1) return false;
  }
  row.dirty.fill(false);
  return true;
}

bool DataControl::remove() {
  if (!attached_ || eof()) return false;
  Row& row = rows_[pos_];
  if (row.deleted) return false;
  // A row never written to the file is only flagged; no statement runs.
  if (row.isNew) {
    row.deleted = true;
    ++deletedCount_;
    return true;
  }
  Connection conn = Connection::open(file_);
  QSqlQuery q;
  // A failed delete leaves the row unflagged in the copy.
  if (!conn.run(q, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(def_->name), {keyOf(row)}, true)) return false;
  row.deleted = true;
  ++deletedCount_;
  return true;
}

// Only the flag is cleared: the rows stay readable, but addNew, update and remove refuse until the
// next successful read.
void DataControl::detach() { attached_ = false; }

}  // namespace store
