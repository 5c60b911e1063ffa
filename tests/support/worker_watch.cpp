#include "support/worker_watch.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace testsupport {

namespace {

enum class Hold { None, Wanted, Held, WentOn };

// The flags the held read polls are atomics: the test's thread never waits for a lock the held
// read holds, so its sleeping is its own waiting.
struct Watch {
  std::atomic<bool> on = false;
  std::atomic<int> locks = 0;
  std::thread::id testThread;
  pid_t testTask = 0;
  std::atomic<Hold> hold = Hold::None;
  std::atomic<bool> letGo = false;  // once the test's thread waits
  std::atomic<bool> ending = false;
  std::mutex mutex;  // for waitUntilHeld
  std::condition_variable held;
  QStringList statements;  // the test's thread's, once letGo: only that thread uses them
};

Watch& watch() {
  static Watch w;
  return w;
}

// Whether the thread sleeps (waits for a lock, a condition, a child): its state in /proc.
bool sleeps(pid_t task) {
  const QByteArray path = "/proc/self/task/" + QByteArray::number(task) + "/stat";
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[512];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  // "pid (name) S ...": the state follows the name, which may hold blanks and parentheses.
  const QByteArray stat(buffer, n > 0 ? int(n) : 0);
  const int close = stat.lastIndexOf(')');
  return close >= 0 && close + 2 < stat.size() && stat[close + 2] == 'S';
}

int lockMet(void*, int) {
  if (watch().on) ++watch().locks;
  return 0;  // no wait: the statement fails as it would without the watch
}

// Run by SQLite as a statement of a connection of another thread goes: the first read inside a
// transaction (a step's) after holdNextRead() stops until the test's thread sleeps once
// letGoWhenThisThreadWaits() was called (it then waits for this step: a claim), or the watch ends.
int progress(void* db) {
  Watch& w = watch();
  if (!w.on || sqlite3_get_autocommit(static_cast<sqlite3*>(db))) return 0;
  Hold wanted = Hold::Wanted;
  if (!w.hold.compare_exchange_strong(wanted, Hold::Held)) return 0;
  {
    std::lock_guard lock(w.mutex);
    w.held.notify_all();
  }
  while (!w.ending && !(w.letGo && sleeps(w.testTask))) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  w.hold = Hold::WentOn;
  return 0;
}

// Run by SQLite as a statement of a connection of the test's thread begins.
int traced(unsigned, void*, void*, void* sql) {
  Watch& w = watch();
  if (w.on && w.letGo) w.statements << QString::fromUtf8(static_cast<const char*>(sql));
  return 0;
}

// Run by SQLite for every connection it opens while registered.
int connectionOpened(sqlite3* db, const char**, const sqlite3_api_routines*) {
  if (std::this_thread::get_id() == watch().testThread) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traced, nullptr);
  } else {
    sqlite3_busy_handler(db, &lockMet, nullptr);
    sqlite3_progress_handler(db, 1, &progress, db);
  }
  return SQLITE_OK;
}

using EntryPoint = void (*)();

}  // namespace

WorkerWatch::WorkerWatch() {
  Watch& w = watch();
  w.testThread = std::this_thread::get_id();
  w.testTask = ::gettid();
  w.locks = 0;
  w.hold = Hold::None;
  w.letGo = false;
  w.ending = false;
  w.statements.clear();
  w.on = true;
  sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&connectionOpened));
}

WorkerWatch::~WorkerWatch() {
  sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(&connectionOpened));
  watch().ending = true;
  watch().on = false;
}

int WorkerWatch::locksMet() const { return watch().locks; }

void WorkerWatch::holdNextRead() { watch().hold = Hold::Wanted; }

bool WorkerWatch::waitUntilHeld() {
  Watch& w = watch();
  std::unique_lock lock(w.mutex);
  return w.held.wait_for(lock, std::chrono::seconds(10),
                         [&] { return w.hold == Hold::Held || w.hold == Hold::WentOn; });
}

void WorkerWatch::letGoWhenThisThreadWaits() { watch().letGo = true; }

bool WorkerWatch::heldReadWentOn() const { return watch().hold == Hold::WentOn; }

QStringList WorkerWatch::statementsHere() const { return watch().statements; }

}  // namespace testsupport
