#pragma once
// Marks on the invoice numbers a running copy of the program works on: the new number a window
// has taken, and the number of an unsaved invoice whose lines it writes. Another copy never
// takes a number marked by this one.
//
// A mark is a lock on one byte of the data file, far beyond the bytes SQLite locks and beyond
// any data: nothing is written, so the file and its rows mean what they meant. It is an
// open-file-description lock on the marks' own open of the file: it stays when another open of
// the file is closed (SQLite's), and the system lets it go when the copy ends or is killed.
//
// Marks reach as far as the byte-range locks of the file do: every copy on this machine, and the
// copies on other machines where the file lies on a share that passes such locks on to its
// server (as SQLite's own locking there needs). Where the file takes no locks at all, a take
// always succeeds and no copy sees another's marks.
#include <QSet>
#include <QString>
#include <utility>

#include <sys/types.h>

namespace store {

class NumberMarks {
 public:
  NumberMarks() = default;
  // Closes its open of the data file, which (as any close of the file) also lets go of the locks
  // SQLite holds on it in this process: a NumberMarks ends only while no connection is open.
  ~NumberMarks();
  NumberMarks(const NumberMarks&) = delete;
  NumberMarks& operator=(const NumberMarks&) = delete;

  // The marks of this running copy (a second NumberMarks in one process acts as another copy).
  static NumberMarks& ofThisCopy();

  // Numbers from 1 to below this can be marked.
  static constexpr qint64 kNumbers = qint64(1) << 59;

  // Marks the number (1 and up) of the series (0 to 3: one per sequence of numbers) as this
  // copy's. True when it is this copy's now, also when it already was; false when another copy
  // holds it. A number out of range is never marked (take gives true, heldElsewhere false).
  bool take(int series, qint64 number);
  // Lets go of this copy's mark, if it holds one.
  void release(int series, qint64 number);
  bool heldHere(int series, qint64 number);
  bool heldElsewhere(int series, qint64 number);

 private:
  // The data file of the program folder open, opened again when the folder changed or the file
  // was replaced (a restore renames a new file into place); false when it cannot be opened.
  bool ready();
  void closeFile();

  int fd_ = -1;
  QString path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  QSet<std::pair<int, qint64>> held_;
};

}  // namespace store
