#pragma once
// What keeps a whole data file from being read for a while, as a test sets it up beside a crash's
// journal: its folder (and its files too) read-only now for this thread, or another copy's commit
// under way on it, until end() or the end of the object.
#include <QString>
#include <optional>

#include "support/commit_under_way.h"
#include "support/read_only_folder.h"

namespace testsupport {

class NotReadableNow {
 public:
  enum Kind { Nothing, FolderReadOnly, AllReadOnly, CommitHeld };
  NotReadableNow(const QString& dataFile, Kind kind);
  NotReadableNow(const NotReadableNow&) = delete;
  NotReadableNow& operator=(const NotReadableNow&) = delete;

  // Whether what was asked for holds now.
  bool inForce() const { return inForce_; }
  // Readable again: the folder can be written, the commit is over.
  void end();

 private:
  std::optional<ReadOnlyFolder> readOnly_;
  std::optional<CommitUnderWay> commit_;
  bool inForce_ = true;
};

// The data file kept from being read now, into `into`, as a shop meets it: for the read-only kinds
// a crash's journal is left beside it first (a read-only folder alone keeps nothing from being
// read). False when that could not be set up. No connection may be open (see leaveHotJournal).
bool makeUnreadable(const QString& dataFile, NotReadableNow::Kind kind, std::optional<NotReadableNow>& into);

}  // namespace testsupport
