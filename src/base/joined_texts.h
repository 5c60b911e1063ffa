#pragma once
// One field of many rows kept for searching as the user types: the rows' texts written one after
// another into one string, each followed by a NUL separator, with where each row's text starts
// (and the end) and whether the row has a value. A search finds the rows whose text contains a
// needle in one pass over the whole string.
#include <QList>
#include <QString>
#include <QStringView>

namespace base {

class JoinedTexts {
 public:
  // How a text is kept: as written, or with the Latin letters a-z as A-Z.
  enum class Letters { AsWritten, LatinCapitals };

  // Appends a row: its text when it has a value, nothing but the separator otherwise.
  void add(bool has, QStringView text, Letters letters = Letters::AsWritten);

  // Puts a text (or none) in place of a row's.
  void set(int row, bool has, QStringView text);

  int size() const { return int(hasValue_.size()); }
  // Room for this many rows of about this many characters in all.
  void reserve(int rows, qsizetype chars);

  // The same texts with the Latin letters a-z as A-Z.
  JoinedTexts folded() const;

  // The rows that have a value whose text contains the needle, in row order: of every row, or
  // of these rows (in their order).
  QList<int> find(const QString& needle) const;
  QList<int> findAmong(const QString& needle, const QList<int>& rows) const;

 private:
  QStringView text(int row) const { return QStringView(joined_).mid(starts_[row], starts_[row + 1] - 1 - starts_[row]); }

  QString joined_;
  QList<qsizetype> starts_{0};
  QList<bool> hasValue_;
};

}  // namespace base
