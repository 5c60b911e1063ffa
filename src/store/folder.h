#pragma once
// Where the program's files lie, and the file test used before they are opened.
#include <QString>

namespace store {

// The folder that holds the program file (or the one a test or benchmark set).
QString programFolder();
void setProgramFolder(const QString& folder);

// Joins a name to a folder as text, the way the program always has ("\data.mdb" is appended
// to the folder as it stands). Both "/" and "\" separate path parts; a doubled separator
// (a folder that ends in one) is folded so the file is still found.
QString joinPath(const QString& folder, const QString& name);

// program folder + "/data.mdb" and program folder + "\l.mdb".
QString dataFilePath();
QString usersFilePath();

// True when exactly that path names an ordinary file that a directory listing shows:
// folders, hidden files and files inside hidden folders count as missing; any failure is false.
// The file is not opened.
bool FileExist(const QString& path);

}  // namespace store
