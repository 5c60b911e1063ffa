/*
 * Sets up, by kind, either a read-only folder around the data file or a held commit on it, and
 * records whether that took effect. end() drops both, so the file can be read again before the
 * object ends.
 */
#include "support/not_readable_now.h"

#include <QFileInfo>

#include "support/hot_journal.h"

namespace testsupport {

NotReadableNow::NotReadableNow(const QString& dataFile, Kind kind) {
  switch (kind) {
    case Nothing: break;
    case FolderReadOnly:
    case AllReadOnly:
      readOnly_.emplace(QFileInfo(dataFile).absolutePath(),
                        kind == AllReadOnly ? ReadOnlyFolder::FolderAndFiles : ReadOnlyFolder::FolderOnly);
      inForce_ = readOnly_->inForce();
      break;
    case CommitHeld:
      commit_.emplace(dataFile);
      inForce_ = commit_->held();
      break;
  }
}

void NotReadableNow::end() {
  readOnly_.reset();
  commit_.reset();
}

bool makeUnreadable(const QString& dataFile, NotReadableNow::Kind kind, std::optional<NotReadableNow>& into) {
  const bool readOnly = kind == NotReadableNow::FolderReadOnly || kind == NotReadableNow::AllReadOnly;
  // For the read-only kinds the journal is left while the folder can still be written; if that
  // fails, nothing is set up and into stays as it was.
  if (readOnly && !leaveHotJournal(dataFile)) return false;
  into.emplace(dataFile, kind);
  return into->inForce();
}

}  // namespace testsupport
