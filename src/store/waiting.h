#pragma once
// Waiting for another running copy of the program. A write that finds a file locked by another
// copy waits for it, up to kLockWaitMs, before it fails. While it waits the store says so
// through an indicator that the window layer sets at start (the wait cursor), so the store
// itself needs no widgets.
#include <QElapsedTimer>
#include <functional>

struct sqlite3;

namespace store {

inline constexpr int kLockWaitMs = 10000;

// Called with true when a wait begins and with false when it is over (in the thread that
// waits). An empty function shows nothing.
void setWaitIndicator(std::function<void(bool waiting)> indicator);

// Makes the connection wait for another copy's lock as described above, instead of failing at once.
void waitWhenBusy(sqlite3* handle);

// Lives around a store call that may wait: when it ends, a wait shown meanwhile is over.
class WaitScope {
 public:
  WaitScope() = default;
  ~WaitScope();
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;
};

// One wait for several store calls (a clerk's action, store/action.h): while depth > 0 every wait
// counts from the first one's start (since; invalid: none yet), so that together they wait for
// another copy at most kLockWaitMs, and once that is spent a call that finds the file locked fails
// at once. Kept for this thread.
struct OneWaitState {
  int depth = 0;
  QElapsedTimer since;
};
OneWaitState oneWaitState();
void setOneWaitState(const OneWaitState& state);

// A wait still shown in this thread is over: the indicator is told so (at the end of an action,
// however its waits ended).
void endWaitShown();

// Repeats attempt until it gives Done or Failed, or kLockWaitMs have passed (then false),
// showing the indicator while it waits.
enum class Attempt { Done, Busy, Failed };
bool waitFor(const std::function<Attempt()>& attempt);

}  // namespace store
