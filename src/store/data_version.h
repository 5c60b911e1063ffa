#pragma once
// Whether the data file changed: a mark of its state that lists kept in memory are stored with,
// so that they are read again only when the file changed since.
//
// The mark joins what the file system says of the file (which file lies at the path, its size
// and the time it was last written), SQLite's data version as a connection kept open for this
// alone sees it (it changes with every commit of any other connection: another running copy of
// the program, and this copy's own handlers, which use connections of their own), and the number
// of commits this copy made. Any commit to the file, by anyone, gives a new mark; a mark that
// cannot be read is unlike every other, so a list is never kept by mistake.
#include <QString>
#include <QtGlobal>

namespace store {

struct DataVersion {
  QString path;
  quint64 device = 0, inode = 0;
  qint64 size = -1, modifiedNs = -1;
  qint64 sqliteVersion = -1;
  quint64 ownCommits = 0;
  quint64 unreadable = 0;  // not 0: the mark could not be read (unlike every other mark)

  bool operator==(const DataVersion& o) const {
    return unreadable == 0 && o.unreadable == 0 && path == o.path && device == o.device && inode == o.inode &&
           size == o.size && modifiedNs == o.modifiedNs && sqliteVersion == o.sqliteVersion &&
           ownCommits == o.ownCommits;
  }
  bool operator!=(const DataVersion& o) const { return !(*this == o); }
};

// The data file's mark now. Take it before reading what is kept with it: a commit made while
// the list is read then shows as a change at the next look.
DataVersion dataVersion();

// Counts a commit this copy of the program made to the data file (the store calls it).
void noteOwnCommit();

}  // namespace store
