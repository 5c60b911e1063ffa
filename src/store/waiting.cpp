#include "store/waiting.h"

#include <QElapsedTimer>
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
// Inside a OneWaitInAll: every wait counts from the first one's start.
thread_local int oneWaitDepth = 0;
thread_local QElapsedTimer oneWaitSince;

void beginWait() {
  if (oneWaitDepth == 0) {
    waitingSince.start();
  } else {
    if (!oneWaitSince.isValid()) oneWaitSince.start();
    waitingSince = oneWaitSince;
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

int onBusy(void*, int tries) {
  if (tries == 0) beginWait();
  if (waitingSince.elapsed() >= kLockWaitMs) return 0;
  pause(tries);
  return 1;
}

}  // namespace

void setWaitIndicator(std::function<void(bool waiting)> f) { indicator() = std::move(f); }

void waitWhenBusy(sqlite3* handle) {
  if (handle) sqlite3_busy_handler(handle, &onBusy, nullptr);
}

WaitScope::~WaitScope() { endWait(); }

OneWaitInAll::OneWaitInAll() {
  if (oneWaitDepth++ == 0) oneWaitSince.invalidate();
}

OneWaitInAll::~OneWaitInAll() { --oneWaitDepth; }

bool waitFor(const std::function<Attempt()>& attempt) {
  WaitScope scope;
  for (int tries = 0;; ++tries) {
    const Attempt a = attempt();
    if (a != Attempt::Busy) return a == Attempt::Done;
    if (tries == 0) beginWait();
    if (waitingSince.elapsed() >= kLockWaitMs) return false;
    pause(tries);
  }
}

}  // namespace store
