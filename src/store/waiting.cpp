#include "store/waiting.h"

#include <QThread>

#include <sqlite3.h>

namespace store {

namespace {

std::function<void(bool)>& indicator() {
  static std::function<void(bool)> f;
  return f;
}

thread_local bool waiting = false;
thread_local QElapsedTimer waitingSince;
// Inside one wait for several calls: every wait counts from the first one's start.
thread_local OneWaitState oneWait;

// Whether the one wait under way is spent: a lock met now fails at once.
bool oneWaitSpent() { return oneWait.depth > 0 && oneWait.since.isValid() && oneWait.since.elapsed() >= kLockWaitMs; }

void beginWait() {
  if (oneWait.depth == 0) {
    waitingSince.start();
  } else {
    if (!oneWait.since.isValid()) oneWait.since.start();
    waitingSince = oneWait.since;
  }
  if (waiting) return;
  waiting = true;
  if (indicator()) indicator()(true);
}

void endWait() {
  if (!waiting) return;
  waiting = false;
  if (indicator()) indicator()(false);
}

// A short pause that grows with the number of tries, as SQLite's own timeout does.
void pause(int tries) { QThread::msleep(unsigned(qMin(1 + tries, 20))); }

// SQLite's busy handler: tries is 0 at the first call for a statement's lock. A wait that runs out
// is over at once; one that ends with the lock is over at the end of the statement's WaitScope.
int onBusy(void*, int tries) {
  if (tries == 0) {
    if (oneWaitSpent()) return 0;
    beginWait();
  }
  if (waitingSince.elapsed() >= kLockWaitMs) {
    endWait();
    return 0;
  }
  pause(tries);
  return 1;
}

}  // namespace

void setWaitIndicator(std::function<void(bool waiting)> f) { indicator() = std::move(f); }

void waitWhenBusy(sqlite3* handle) {
  if (handle) sqlite3_busy_handler(handle, &onBusy, nullptr);
}

WaitScope::~WaitScope() { endWait(); }

OneWaitState oneWaitState() { return oneWait; }

void setOneWaitState(const OneWaitState& state) { oneWait = state; }

void endWaitShown() { endWait(); }

bool waitFor(const std::function<Attempt()>& attempt) {
  WaitScope scope;
  for (int tries = 0;; ++tries) {
    const Attempt a = attempt();
    if (a != Attempt::Busy) return a == Attempt::Done;
    if (tries == 0) {
      if (oneWaitSpent()) return false;
      beginWait();
    }
    if (waitingSince.elapsed() >= kLockWaitMs) return false;
    pause(tries);
  }
}

}  // namespace store
