#pragma once
// Another running copy's commit under way on a data file, as every other connection meets it: a
// child process holds the locks SQLite takes to write the file's pages (pending, reserved and the
// shared bytes, write-locked), so a reader finds the file locked, until end() or the end of the
// scope.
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

}  // namespace testsupport
