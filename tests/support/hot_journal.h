#pragma once
// What a copy of the program killed as it committed (a crash, a power cut) leaves beside a data
// file: a hot rollback journal.
#include <QString>

namespace testsupport {

// A child process writes the data file at path as the store's connections do (a rollback
// journal) and ends without committing. It first changes stored rows (the shop's name in t9 and
// the buyer of every header in t6 become 'never committed') and writes those pages into the file,
// then adds 2,000 headers to t6 with a cache too small for them, so that more pages go into the
// file before any commit. Read without its journal (a copy of the file alone), the file holds the
// unfinished change, and SQLite's quick check finds nothing wrong with it. The journal stays hot
// until a connection with write access reads the file and rolls it back, which leaves the file
// as its last commit left it. Whether the journal was left, with its header. The calling process
// must hold no lock on the file as it forks, and none of its threads may be inside SQLite.
bool leaveHotJournal(const QString& path);

}  // namespace testsupport
