#pragma once
// Temporary files of our writers, and the clean-up of those a cut-off run left behind.
//
// Every file the program writes whole (a backup, a restore's kept copy, the users file) is
// first written to "<target name>.XXXXXX.tmp" beside the target and renamed into place. While
// its writer lives the temporary file is locked, so another running copy never takes it for a
// leftover; a run that is killed leaves it unlocked, and the next clean-up removes it.
#include <QString>

namespace store {

class TempFile {
 public:
  // A new empty file beside target; isOpen() is false when the folder cannot take one.
  explicit TempFile(const QString& target);
  // Removes the file and its SQLite journal unless it was moved into place.
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  QString path() const { return path_; }
  int handle() const { return fd_; }

  // Renames the file onto target in one step (replacing a file there) and makes the rename
  // durable. False, and the file stays temporary, when the rename fails.
  bool moveTo(const QString& target);

 private:
  QString path_;
  int fd_ = -1;
  bool moved_ = false;
};

// Removes from folder the temporary files of our writers (and their journals) that no living
// writer holds. Returns how many files were removed.
int removeStaleTempFiles(const QString& folder);

// Held by every running copy of the program for its whole run: a shared lock on the program
// folder. The first copy to start, while no other runs, removes the leftovers of a cut-off run
// from the program folder: our temporary files, and a journal of the data file that SQLite no
// longer reads (empty, or beginning with a zero byte) while no connection writes the file.
class RunningCopy {
 public:
  RunningCopy();
  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  bool alone() const { return alone_; }  // no other copy ran when this one started

 private:
  friend bool otherCopyRunning();
  int fd_ = -1;
  bool alone_ = false;
};

// Another copy of the program runs now beside this one (false while this one holds no
// RunningCopy).
bool otherCopyRunning();

}  // namespace store
