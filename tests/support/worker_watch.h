#pragma once
// The read-ahead worker's connection (store::OwnReader, made on the worker's thread) watched from
// the test: while a WorkerWatch lives, every SQLite connection opened on another thread than the
// test's counts the times it finds the file locked (and waits for nothing, as before).
namespace testsupport {

class WorkerWatch {
 public:
  WorkerWatch();
  ~WorkerWatch();
  WorkerWatch(const WorkerWatch&) = delete;
  WorkerWatch& operator=(const WorkerWatch&) = delete;

  // How often a connection of another thread found the file locked.
  int locksMet() const;
};

}  // namespace testsupport
