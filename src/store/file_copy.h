#pragma once
// Whole-file work on data files through SQLite: the online copy that backup and restore use, and
// the check that a file is a data file of this system.
#include <QString>

namespace store {

// A URI that opens the file at path read-only (with SQLITE_OPEN_URI): looking at a chosen file
// never changes it.
QString readOnlyUri(const QString& path);

enum class CopyFrom {
  ReadOnly,  // the source is only looked at (a chosen restore file is never changed)
  ReadWrite  // the source is opened for writing, so a journal left by an interrupted write is
             // rolled back before copying
};

// Copies the database at from into the existing, empty file to with SQLite's online backup: the
// whole copy is read in one read transaction, so it is a consistent picture of from even while
// another connection writes. False when the copy could not be made.
bool onlineCopy(const QString& from, CopyFrom mode, const QString& to);

// Copies the bytes of from to keep, through a temporary file beside keep that is synced and
// renamed into place: keep is the old or the new copy, never half of one.
bool keepCopy(const QString& from, const QString& keep);

// True when path is a SQLite file stamped with this system's data application id that holds
// every table of the data file with every one of its columns (names compared without letter
// case), is not cut short and (unless only the shape is asked for) passes SQLite's quick check,
// which reads the whole file. The file is opened read-only: a file that cannot be read now (a
// hot journal beside it, another connection's lock held past the wait) gives false too.
enum class FileCheck { Whole, Shape };
bool isDataFileOfThisSystem(const QString& path, FileCheck check = FileCheck::Whole);

// What a look at the program's own data file found.
enum class FileLook {
  OfThisSystem,     // read, and a data file of this system as isDataFileOfThisSystem tells it
  NotOfThisSystem,  // read, and found not to be one (another program's file, cut short, damaged)
  CannotReadNow     // not read, for a reason that says nothing of what it holds: another copy's
                    // lock held past the store's wait, a copy's hot journal that cannot be rolled
                    // back here (a folder or medium that is read-only now), a failing disk or share
};

// Looks at the data file at path as the store's own connections open it, with write access, so
// that a hot journal left by a copy killed as it committed is rolled back by the look's first read,
// under the lock it takes, whenever the copy was killed; nothing else is written. The whole look
// is one read of one state of the file, and it waits for another copy's lock at most once, as
// long as every write of the store does.
FileLook lookAtDataFile(const QString& path, FileCheck check);

// Replaces the content of the data file at data by a copy of the database at from (only read),
// with SQLite's online backup into the live file: it is written under the file's own lock and
// journal, so a cut-off restore is rolled back, every connection (of any running copy) sees the
// new content at its next transaction, and none commits into a file that is then replaced.
// Unless keep is empty, a consistent copy of the current content is first put at keep (made in
// a temporary file and renamed into place) while the data file is already locked, so no commit
// falls between the two; a failure there leaves the data file as it was. NotADatabase: the data file is missing or SQLite cannot read it (a
// damaged file); nothing was done.
enum class ReplaceResult { Replaced, NotADatabase, Failed };
ReplaceResult replaceContent(const QString& data, const QString& from, const QString& keep);

}  // namespace store
