#pragma once
// What a copy of the program killed as it committed (a crash, a power cut) leaves beside a data
// file: a hot rollback journal.
#include <QString>

namespace testsupport {

// A child process writes the data file at path as the store's connections do (a rollback
// journal), with a cache too small for what it writes (2,000 headers into t6), so that its pages
// go into the file before any commit, and ends without committing. Its journal stays hot until a
// connection with write access reads the file and rolls it back, which leaves the file as it was
// before. Whether the journal was left, with its header. The calling process must hold no lock on
// the file as it forks, and none of its threads may be inside SQLite.
bool leaveHotJournal(const QString& path);

}  // namespace testsupport
