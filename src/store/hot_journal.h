#pragma once
// The hot journal a copy killed as it committed (a crash, a power cut) leaves beside a data file:
// the pages it had begun to change, as they stood at the last commit. SQLite rolls it back with
// the first read of a connection that may write the file; a read-only connection cannot, and its
// reads are refused for as long as the journal stands (SQLITE_READONLY_ROLLBACK). It is a crash's
// leftover, not a sign of a damaged or foreign file: once rolled back, the file is what its last
// commit left.
#include <QString>
#include <memory>

namespace store {

class TempFile;

// How a rollback meets another connection's lock (another copy's commit under way, or its own
// rollback of the journal).
enum class LockWait {
  AsTheStore,  // waits for it as every write of the store does (store::waitWhenBusy): for the
               // main thread, which shows the wait
  None         // fails at once (Busy): for a thread of its own, which tries again later
};

enum class Rollback {
  Done,   // no hot journal stands beside the file now (none stood there, or it was rolled back)
  Busy,   // another connection held the file locked: try again later
  Failed  // the file could not be read with write access (missing, not a database, read-only)
};

// Rolls back a hot journal beside the database at path with a short-lived connection of its own
// that may write the file; without a journal beside the file nothing is opened. The connection
// is closed before this returns, which leaves every lock of the process on the file as it was
// (SQLite keeps them per file for the whole process), the number marks too. Any thread.
Rollback rollBackHotJournal(const QString& path, LockWait wait);

// The database at a path as it stood at its last commit, for reading it without changing it (a
// file chosen to restore from): the file itself, or, while a hot journal stands beside it, a
// temporary copy of the file and its journal, made beside tempBeside, in which the journal was
// rolled back. The file and its journal are left as they are. The copy is removed as this ends.
// For the main thread, and for a file no connection of this process has open (the data file is
// never chosen): a lock of another copy on the file is waited for as by the store.
class LastCommit {
 public:
  LastCommit(const QString& path, const QString& tempBeside);
  ~LastCommit();
  LastCommit(const LastCommit&) = delete;
  LastCommit& operator=(const LastCommit&) = delete;

  // The file to read: the path itself, or the copy; empty when the copy could not be made.
  const QString& path() const { return path_; }
  // Whether a copy is read in place of the file.
  bool copied() const { return copy_ != nullptr; }

 private:
  std::unique_ptr<TempFile> copy_;
  QString path_;
};

}  // namespace store
