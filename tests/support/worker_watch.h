#pragma once
// The read-ahead worker's connection (store::OwnReader, made on the worker's thread) watched from
// the test, through hooks SQLite runs on every connection opened while a WorkerWatch lives: a
// connection of another thread than the test's counts the times it finds the file locked (and
// waits for nothing, as before), and can be held in a read, as a step that takes long; the test's
// own connections tell the statements they run.
#include <QStringList>

namespace testsupport {

class WorkerWatch {
 public:
  WorkerWatch();
  ~WorkerWatch();  // a held read goes on
  WorkerWatch(const WorkerWatch&) = delete;
  WorkerWatch& operator=(const WorkerWatch&) = delete;

  // How often a connection of another thread found the file locked.
  int locksMet() const;

  // The next statement a connection of another thread runs inside a transaction (a step's read)
  // stops there, holding what it holds, until letGoWhenThisThreadWaits() was called and the test's
  // thread then waits (sleeps, as in a claim).
  void holdNextRead();
  // Whether a read stopped (within 10 s).
  bool waitUntilHeld();
  // From now on the held read goes on once the test's thread waits; the statements the test's
  // thread runs are told from now on.
  void letGoWhenThisThreadWaits();
  // The held read went on.
  bool heldReadWentOn() const;
  // The statements the test's thread ran since letGoWhenThisThreadWaits().
  QStringList statementsHere() const;
};

}  // namespace testsupport
