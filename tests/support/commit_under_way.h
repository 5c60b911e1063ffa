#pragma once
// Another running copy's commit under way on a data file, as every other connection meets it: a
// child process holds the locks SQLite takes to write the file's pages (pending, reserved and the
// shared bytes, write-locked), so a reader finds the file locked, until end() or the end of the
// scope. And another program's write begun on it, before its commit.
#include <QString>
#include <sys/types.h>

namespace testsupport {

class CommitUnderWay {
 public:
  explicit CommitUnderWay(const QString& path);
  ~CommitUnderWay() { end(); }
  CommitUnderWay(const CommitUnderWay&) = delete;
  CommitUnderWay& operator=(const CommitUnderWay&) = delete;

  // The locks are held.
  bool held() const { return held_; }
  // The commit is over: the locks are let go.
  void end();

 private:
  pid_t child_ = -1;
  int end_ = -1;  // closed: the child ends
  bool held_ = false;
};

// Another program's write under way on a data file, before its commit: a child process began a
// write (BEGIN IMMEDIATE) and ran one statement as SQLite writes, with a rollback journal beside
// the file that begins with zero bytes until its commit syncs it. It holds the reserved byte and a
// shared lock, not the pending byte, which only a commit takes. commit() lets it commit; at the end
// of the scope an uncommitted write is rolled back. The calling process must hold no lock on the
// file as it forks, and none of its threads may be inside SQLite.
class WriteUnderWay {
 public:
  WriteUnderWay(const QString& path, const QString& statement);
  ~WriteUnderWay() { end(false); }
  WriteUnderWay(const WriteUnderWay&) = delete;
  WriteUnderWay& operator=(const WriteUnderWay&) = delete;

  // The write has begun and waits for its commit.
  bool held() const { return held_; }
  // Whether its commit succeeded.
  bool commit() { return end(true); }

 private:
  bool end(bool commit);
  pid_t child_ = -1;
  int go_ = -1;    // a byte written: commit; closed without one: roll back
  int done_ = -1;  // the child's outcome
  bool held_ = false;
};

}  // namespace testsupport
