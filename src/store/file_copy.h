#pragma once
// Whole-file work on data files through SQLite: the online copy that backup and restore use, and
// the check that a file is a data file of this system.
#include <QString>

namespace store {

enum class CopyFrom {
  ReadOnly,  // the source is only looked at (a chosen restore file is never changed)
  ReadWrite  // the source is opened for writing, so a journal left by an interrupted write is
             // rolled back before copying
};

// Copies the database at from into the existing, empty file to with SQLite's online backup: the
// whole copy is read in one read transaction, so it is a consistent picture of from even while
// another connection writes. False when the copy could not be made.
bool onlineCopy(const QString& from, CopyFrom mode, const QString& to);

// True when path is a SQLite file stamped with this system's data application id that holds
// every table of the data file with every one of its columns (names compared without letter
// case), is not cut short and (unless only the shape is asked for) passes SQLite's quick check,
// which reads the whole file. The file is opened read-only.
enum class FileCheck { Whole, Shape };
bool isDataFileOfThisSystem(const QString& path, FileCheck check = FileCheck::Whole);

// Opens the file for writing and reads it once, so that a journal left by an interrupted write is
// rolled back. Does nothing to a file that cannot be opened.
void settleJournal(const QString& path);

}  // namespace store
