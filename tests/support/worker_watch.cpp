#include "support/worker_watch.h"

#include <atomic>
#include <thread>

#include <sqlite3.h>

namespace testsupport {

namespace {

std::atomic<bool> watching = false;
std::atomic<int> locks = 0;
std::thread::id testThread;

int lockMet(void*, int) {
  if (watching) ++locks;
  return 0;  // no wait: the statement fails as it would without the watch
}

// Run by SQLite for every connection it opens while registered.
int connectionOpened(sqlite3* db, const char**, const sqlite3_api_routines*) {
  if (std::this_thread::get_id() != testThread) sqlite3_busy_handler(db, &lockMet, nullptr);
  return SQLITE_OK;
}

using EntryPoint = void (*)();

}  // namespace

WorkerWatch::WorkerWatch() {
  testThread = std::this_thread::get_id();
  locks = 0;
  watching = true;
  sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&connectionOpened));
}

WorkerWatch::~WorkerWatch() {
  sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(&connectionOpened));
  watching = false;
}

int WorkerWatch::locksMet() const { return locks; }

}  // namespace testsupport
