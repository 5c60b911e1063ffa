#pragma once
// A SELECT's rows as their stored values, in one buffer: each value's kind and contents, one
// after another. Two readings that give equal bytes gave equal rows, so a list made from rows
// read before can be kept when the file changed elsewhere; and a list can be made from the
// bytes as from the statement itself (StoredRows reads them as store::Cursor reads a statement).
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "store/schema.h"

namespace store {

class Cursor;

// The rows of the statement as bytes (none when it cannot be read). expectedSize: room taken at
// once for the bytes (the size of an earlier reading), so that they are not copied as they grow.
std::optional<QByteArray> storedRows(File file, const QString& sql, qsizetype expectedSize = 0);

// Writes rows in the form storedRows gives into bytes the caller keeps, row by row from a cursor:
// for passing a statement's rows on a batch at a time. The bytes' room is kept from one batch to
// the next.
class RowsWriter {
 public:
  // Begins the bytes anew, for rows of this many columns.
  RowsWriter(QByteArray& out, int columns);
  // Adds the cursor's current row.
  void add(const Cursor& q);
  // Cuts the bytes to what was written.
  void finish() { out_.resize(used_); }

 private:
  // Room for n more bytes (the values are many and small: written by hand).
  char* room(qsizetype n) {
    if (used_ + n > size_) grow(n);
    char* p = data_ + used_;
    used_ += n;
    return p;
  }
  void grow(qsizetype n);
  // A value: its kind, then its number, or its size and bytes.
  template <typename V>
  void put(char kind, const V& v);
  void putBytes(char kind, QByteArrayView bytes);

  QByteArray& out_;
  char* data_;      // out_'s bytes, and how many it has
  qsizetype size_;
  qsizetype used_ = 0;
  int columns_;
};

// A 128-bit digest of such bytes (16 bytes), to tell whether two readings gave the same rows
// without keeping the bytes of the first. Not made against a forger, only against chance: bytes
// that differ anywhere give equal digests with a chance of the order of 2^-128. Many times faster
// than a cryptographic digest, which on a list of a few megabytes took longer than the reading.
QByteArray rowsDigest(QByteArrayView bytes);

// The rows of bytes made by storedRows one by one: where each starts (and, last, where the bytes
// end), and a 64-bit hash of each row's bytes. Kept beside a list in place of its rows' bytes, the
// hashes tell which rows changed when the rows are read again.
struct RowHashes {
  std::vector<qsizetype> starts;  // one more than the rows
  std::vector<quint64> hashes;
};
RowHashes rowHashes(const QByteArray& bytes);

// Reads bytes made by storedRows row by row; values are as store::Cursor gives them. The bytes
// must outlive the reader.
class StoredRows {
 public:
  explicit StoredRows(const QByteArray& bytes);

  int columns() const { return columns_; }
  // The number of rows (from the start, whatever has been read).
  int rowCount() const;
  // The size of the bytes: an upper bound of the characters their texts take.
  qsizetype size() const { return size_; }
  bool next();
  bool isNull(int index) const { return kind(index) == kNull; }
  bool isInteger(int index) const { return kind(index) == kInteger; }
  bool isReal(int index) const { return kind(index) == kReal; }
  bool isText(int index) const { return kind(index) == kText; }
  bool isBlob(int index) const { return kind(index) == kBlob; }
  qint64 whole(int index) const;  // an integer value
  double realValue(int index) const;  // a real value
  QByteArrayView utf8(int index) const { return contents(index); }  // a text value's bytes
  void text(int index, QString& into) const;  // as Cursor::text
  QVariant value(int index) const;            // as Cursor::value

 private:
  // The kinds as SQLite numbers them.
  static constexpr char kInteger = 1, kReal = 2, kText = 3, kBlob = 4, kNull = 5;
  char kind(int index) const { return bytes_[values_[size_t(index)]]; }
  QByteArrayView contents(int index) const;

  // Where the value starting at `at` ends.
  qsizetype skip(qsizetype at) const;

  const char* bytes_;
  qsizetype size_, at_, first_ = 0;
  int columns_ = 0;
  std::vector<qsizetype> values_;  // where each value of the current row starts
};

}  // namespace store
