#pragma once
// Whether the data file changed: a mark of its state that lists kept in memory are stored with,
// so that they are read again only when the file changed since.
//
// The mark joins what the file system says of the file (which file lies at the path, its size
// and the time it was last written) and the file's change counter, which every commit raises,
// whichever connection or running copy of the program made it. Any commit to the file, by
// anyone, gives a new mark; a mark that cannot be read is unlike every other, so a list is never
// kept by mistake.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "store/action.h"
#include "store/schema.h"
#include "store/stored_rows.h"

namespace store {

struct DataVersion {
  QString path;
  quint64 device = 0, inode = 0;
  qint64 size = -1, modifiedNs = -1;
  quint32 counter = 0;  // the file change counter
  quint64 unreadable = 0;  // not 0: the mark could not be read (unlike every other mark)

  bool operator==(const DataVersion& o) const {
    return unreadable == 0 && o.unreadable == 0 && path == o.path && device == o.device && inode == o.inode &&
           size == o.size && modifiedNs == o.modifiedNs && counter == o.counter;
  }
  bool operator!=(const DataVersion& o) const { return !(*this == o); }
};

// The data file's mark now. Take it before reading what is kept with it: a commit made while
// the list is read then shows as a change at the next look.
DataVersion dataVersion();

// The mark of the data file at path, its change counter read by counter (after the file system
// was asked): for a connection of a thread's own (store::OwnReader), any thread.
DataVersion dataVersionOf(const QString& path, const std::function<std::optional<quint32>()>& counter);

// A list made from a SELECT's rows, kept from one use to the next: while the data file is as it
// was, it is taken as it is; after a change anywhere in the file, the statement's stored values
// are read and, when they are the ones the list was made from, it is still taken; otherwise it
// is made again, from those stored values (make's argument; none when it is to read them itself).
//
// A reading that fails (the stored values, or make's own) leaves the list as it was and is not
// kept as the file's state: failed() tells so, and the next use reads again. The caller then shows
// nothing of it (an action of the clerk's) or keeps what it shows (the program's own reading).
template <typename T>
class KeptList {
 public:
  // The list before it is first made.
  template <typename... Args>
  explicit KeptList(Args&&... args) : list_(std::forward<Args>(args)...) {}

  // The list as last made.
  const T& list() const { return list_; }
  // Whether the last get or remake could not read the rows: the list is not the file's.
  bool failed() const { return failed_; }
  // Whether the list was made at least once (by get, remake or setMade).
  bool made() const { return madeOnce_; }

  // The list made from rows read elsewhere, as get would have made it from them: stored, the
  // statement's rows as storedRows gives them, read while the data file's mark was version from
  // before the reading to after it; list, made from those rows. withRowHashes: as for a get given
  // update. For a list made ahead on another thread (store::ReadAhead) and taken over by its user.
  void setMade(const DataVersion& version, const QByteArray& stored, T list, bool withRowHashes) {
    list_ = std::move(list);
    madeOnce_ = true;
    rows_ = rowsDigest(stored);
    rowsSize_ = stored.size();
    if (withRowHashes) rowHashes_ = rowHashes(stored).hashes;
    else rowHashes_.reset();
    version_ = version;
    if (version.unreadable != 0) version_.reset();
  }
  // The list, up to date; `made`, when given, tells whether it was made again now.
  //
  // When the list is one entry per row, in row order, extend may be given: when the rows read
  // are the ones the list was made from followed by new rows, extend appends the new rows'
  // entries to the list (its bytes: as storedRows gives them, the new rows alone) in place of
  // making the whole list again; false leaves it to make.
  //
  // Such a list may be given update instead: when the rows read differ from the ones the list
  // was made from in some rows, changed in place or added after the last, update brings those
  // rows' entries up to date in the list: rows are their positions, ascending (a position from
  // the old number of rows on is a new row), and stored their bytes in that order. It may leave
  // the list half done when it answers false: make then makes it again. The rows that changed
  // are told by a hash of each row's stored values, kept beside the list (8 bytes a row).
  const T& get(File file, const QString& sql, const std::function<T(const QByteArray* stored)>& make,
               bool* made = nullptr, const std::function<bool(T& list, const QByteArray& added)>& extend = {},
               const std::function<bool(T& list, const QList<int>& rows, const QByteArray& stored)>& update = {}) {
    if (made) *made = false;
    failed_ = false;
    const DataVersion now = dataVersion();
    if (version_ && *version_ == now) return list_;
    const ReadWatch watch;
    // Room at once for as many bytes as the last reading gave, and a few more.
    const std::optional<QByteArray> rows = storedRows(file, sql, rowsSize_ + rowsSize_ / 64);
    if (!rows) return readingFailed();
    std::optional<QByteArray> digest = rowsDigest(*rows);
    const bool remade = !(rows_ && *digest == *rows_) || !madeOnce_;
    if (remade) {
      std::optional<RowHashes> hashes;
      if (update) hashes = rowHashes(*rows);
      const bool changedAlone = (extend && extended(*rows, extend)) || (hashes && updated(*rows, *hashes, update));
      if (!changedAlone) {
        T remadeList = make(&*rows);
        if (watch.failed()) return readingFailed();
        list_ = std::move(remadeList);
      }
      if (hashes) rowHashes_ = std::move(hashes->hashes);
      else rowHashes_.reset();
      madeOnce_ = true;
      if (made) *made = true;
    }
    rows_ = std::move(digest);
    rowsSize_ = rows->size();
    // A commit while the rows were read: the list may stem from other rows than the bytes
    // kept beside it, so it is made again at the next look.
    if (dataVersion() == now) {
      version_ = now;
    } else {
      version_.reset();
      if (remade) forgetRows();
    }
    return list_;
  }

  // After the caller's own write to the rows the list is made from, the list brought up to date
  // in place rather than read again: counterBefore is the data file's change counter read inside
  // the write's transaction just before the write (store::changeCounter). Only when the list was
  // read at that counter and the file has had no commit since but the write's own -- nothing else
  // can have changed the rows -- edit brings the list up to date (reading what it needs of the
  // written rows) and the list is kept as of the file now. False, with the list untouched, when
  // that cannot be told or edit answers false: the caller then makes it again.
  bool updateAfterOwnWrite(std::optional<quint32> counterBefore, const std::function<bool(T&)>& edit) {
    if (!version_ || !counterBefore || version_->counter != *counterBefore) return false;
    const DataVersion now = dataVersion();
    if (now.unreadable != 0 || now.path != version_->path || now.device != version_->device ||
        now.inode != version_->inode || now.counter != *counterBefore + 1)
      return false;
    T edited = list_;
    if (!edit(edited)) return false;
    list_ = std::move(edited);
    // The stored values are no longer the ones the digest was taken of: a later change anywhere
    // makes the list again rather than compare.
    forgetRows();
    // A commit while edit read the written rows: the list is made again at the next look.
    if (dataVersion() == now) version_ = now;
    else version_.reset();
    return true;
  }

  // The list made again at once, from the statement itself (make's argument is none): for a
  // caller that has just written the rows, where comparing them first would only add a reading.
  const T& remake(const std::function<T(const QByteArray* stored)>& make) {
    failed_ = false;
    const DataVersion now = dataVersion();
    const ReadWatch watch;
    T remadeList = make(nullptr);
    if (watch.failed()) return readingFailed();
    list_ = std::move(remadeList);
    madeOnce_ = true;
    forgetRows();
    if (dataVersion() == now) version_ = now;
    else version_.reset();
    return list_;
  }

 private:
  // A reading that failed: the list stays as it was, and is read again at the next use.
  const T& readingFailed() {
    failed_ = true;
    version_.reset();
    forgetRows();
    return list_;
  }

  // Whether rows are the bytes the list was made from followed by more rows, and extend took
  // those (the list is then theirs).
  bool extended(const QByteArray& rows, const std::function<bool(T& list, const QByteArray& added)>& extend) {
    constexpr qsizetype kHead = sizeof(qint32);  // the column count before the rows
    if (!rows_ || !madeOnce_ || rowsSize_ < kHead || rows.size() <= rowsSize_) return false;
    if (rowsDigest(QByteArrayView(rows.constData(), rowsSize_)) != *rows_) return false;
    // The old bytes end where their last row ends, so what follows starts a row.
    const QByteArray added = rows.left(kHead) + rows.mid(rowsSize_);
    T grown = list_;
    if (!extend(grown, added)) return false;
    list_ = std::move(grown);
    return true;
  }

  // Whether rows differ from the ones the list was made from in some rows alone, and update
  // took those (the list is then theirs).
  bool updated(const QByteArray& rows, const RowHashes& now,
               const std::function<bool(T& list, const QList<int>& rows, const QByteArray& stored)>& update) {
    if (!rowHashes_ || !madeOnce_ || now.hashes.size() < rowHashes_->size()) return false;
    QList<int> changed;
    for (size_t r = 0; r < now.hashes.size(); ++r)
      if (r >= rowHashes_->size() || now.hashes[r] != (*rowHashes_)[r]) changed.append(int(r));
    // No row told apart, though the bytes differ: left to make.
    if (changed.isEmpty()) return false;
    QByteArray stored = rows.left(qsizetype(sizeof(qint32)));  // the column count
    for (int r : changed) stored.append(rows.constData() + now.starts[r], now.starts[r + 1] - now.starts[r]);
    return update(list_, changed, stored);
  }

  // The list may no longer stem from the stored values it was made from: it is made again at
  // the next change rather than compared.
  void forgetRows() {
    rows_.reset();
    rowHashes_.reset();
  }

  std::optional<DataVersion> version_;
  // The digest of the stored values the list was made from (rowsDigest): a list of 100,000 rows
  // keeps 16 bytes beside it rather than a second copy of its values.
  std::optional<QByteArray> rows_;
  qsizetype rowsSize_ = 0;  // how many bytes that digest was taken of
  bool madeOnce_ = false;  // the list was made at least once
  bool failed_ = false;    // the last get or remake could not read the rows
  std::optional<std::vector<quint64>> rowHashes_;  // each row's hash, when update is given
  T list_;
};

}  // namespace store
