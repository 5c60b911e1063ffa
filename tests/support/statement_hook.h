#pragma once
// A moment between two statements the program runs on the data file, for a test to put another
// copy's commit there without timing: the function given runs once, on the test's thread, as the
// first statement matching a pattern begins (once a statement matching another has begun), on a
// connection of the test's thread. It runs before that statement takes any lock, with the locks
// the connection already holds: a commit there is refused while a transaction or reading of the
// program holds the file, and goes through between them.
#include <QRegularExpression>
#include <QString>
#include <functional>

namespace testsupport {

class AtStatement {
 public:
  // then runs at the start of the first statement whose text matches pattern, once a statement
  // matching after has begun (after empty: from now on).
  AtStatement(const QString& pattern, std::function<void()> then, const QString& after = QString());
  ~AtStatement();
  AtStatement(const AtStatement&) = delete;
  AtStatement& operator=(const AtStatement&) = delete;

  bool ran() const;
};

// Writes to the program folder's data file through a connection of its own, as another running
// copy commits: all the statements in one transaction, without waiting for a lock. False when the
// file was locked (a reading or transaction of the program holds it) or a statement failed;
// nothing is written then.
bool commitElsewhere(const QStringList& statements);

// Rebuilds the program folder's data file through a connection of its own, as another running copy
// runs VACUUM, without waiting for a lock: the file loses its free pages and shrinks. False when
// the file was locked (a reading or transaction of the program holds it) or the rebuild failed;
// nothing is changed then.
bool vacuumElsewhere();

}  // namespace testsupport
