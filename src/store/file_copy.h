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
// which reads the whole file. The file is opened read-only.
enum class FileCheck { Whole, Shape };
bool isDataFileOfThisSystem(const QString& path, FileCheck check = FileCheck::Whole);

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
