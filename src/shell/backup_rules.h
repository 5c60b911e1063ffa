#pragma once
// Backing up the business file and restoring it from a backup: the file work of the backup
// and restore windows, usable without a window.
#include <QString>

namespace shell {

// The backup file for a folder and a date text "yyyy/mm/dd": folder + "\" + "yyyy.mm.dd.mdb".
// The folder text is used as it stands; a folder that already ends in a separator still gives
// a path that names a file inside it.
QString backupFileName(const QString& folder, const QString& dateText);

// Copies the business file into target with SQLite's online backup: a consistent copy even
// while another connection is writing. The copy is made in a temporary file beside target and
// renamed into place (replacing an earlier backup of the same name) only when it is complete.
// False when it could not be made; then nothing new is left in the folder and an earlier file
// at target is untouched.
bool backupDataFile(const QString& target);

// True when path names the business file of the program folder itself (under any spelling,
// a link included).
bool isTheDataFile(const QString& path);

// True when path is a SQLite file stamped with this system's data application id that holds
// every table of the business file with every one of its columns and passes SQLite's
// quick check. The file is looked at as its last commit left it: a hot journal beside it (a copy
// killed as it committed into it) is rolled back in a temporary copy, and the file and its
// journal stay as they are.
bool isDataFileOfThisSystem(const QString& path);

enum class RestoreResult {
  Restored,      // the business file now holds the chosen file's data
  NotADataFile,  // refused: the business file itself, or not a data file of this system
  Failed         // the copy or the swap failed; the business file is as it was
};

// Replaces the business file's content by a copy of source as its last commit left it (source is
// only read, as by isDataFileOfThisSystem). The copy is written into the live file under its own
// lock and journal (a cut-off restore is rolled back; a running copy of the program sees the
// restored content at its next read and never commits into a replaced file), after the content
// it replaces is kept as "data.mdb.bak" under the same lock, and is checked after. A missing or
// damaged business file is replaced by a checked copy renamed into place.
RestoreResult restoreDataFile(const QString& source);

}  // namespace shell
