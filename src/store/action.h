#pragma once
// One action of the clerk, as the store sees it: what a key, a click or a menu item reads and
// writes until its handler returns (a window's opening with its first activation included). The
// window kit opens one around each action (ui::ClerkAction); the store keeps, for the thread that
// reads, what the action must tell the clerk of and how long it may still wait.
//
// Readings that fail. Every reading of the data file that the store could not make (a statement,
// a record set, a list: the file locked past the wait, a crash's journal that cannot be rolled
// back, a file that cannot be opened now) is counted, so that a window can tell whether what it
// read is the data without each rule saying so (ReadWatch). A failed reading made in the clerk's
// action is also kept as one to tell the clerk of, once, when the action ends; a reading inside a
// write's transaction is the write's (its failure is the write's own message), and a reading the
// program makes on its own (OwnReadings: a refill on activation, a refresh) tells nothing.
//
// The wait. Inside an action every wait for another copy's lock counts from the first one's start
// (store::OneWaitState): the action waits at most one store wait in all, and a wait still shown
// when it ends is over.
#include <QtGlobal>

#include "store/waiting.h"

namespace store {

// The number of readings of the data file that failed so far in this thread.
quint64 failedReadings();
// A reading of the data file failed (for the store's read paths).
void noteFailedReading();

// Whether a reading of the data file failed since the watch began (or was begun again).
class ReadWatch {
 public:
  ReadWatch() : at_(failedReadings()) {}
  bool failed() const { return failedReadings() != at_; }
  void restart() { at_ = failedReadings(); }

 private:
  quint64 at_;
};

// The state of the clerk's action under way in this thread.
struct ActionState {
  int depth = 0;         // ClerkAction scopes under way
  int own = 0;           // OwnReadings scopes under way
  bool unsaid = false;   // a reading of the clerk's failed and the clerk was not told yet
  bool said = false;     // the clerk was told in this action: nothing more is said in it
  OneWaitState oneWait;  // the action's one wait (store/waiting.h)
};

// One action of the clerk. Scopes nest: the first to begin begins the action, and the last to end
// ends it (a scope may outlive the one it began in: a window's first activation holds the action
// that showed it).
class ClerkAction {
 public:
  ClerkAction();
  // The action set aside at resumed (its unsaid failure and its wait so far) goes on, when no
  // action is under way: a window's first activation continues the action that opened it.
  explicit ClerkAction(const ActionState& resumed);
  ~ClerkAction();
  ClerkAction(const ClerkAction&) = delete;
  ClerkAction& operator=(const ClerkAction&) = delete;

  // Whether an action is under way in this thread.
  static bool underWay();
  // Whether the action ends with the end of the one scope that is still under way.
  static bool endsWithThisScope();
};

// Whether a reading made now is the clerk's: inside an action, not the program's own. A window
// whose reading failed then shows nothing of what it could not read; a reading of the program's
// own that fails keeps what the window shows.
bool readingIsClerks();

// Whether a reading of the clerk's failed in the action under way (or the one that just ended)
// and the clerk was not told of it; it counts as told from now on.
bool takeUnsaidFailedReading();
// The clerk was told that the data could not be read (or that the file is not this system's):
// readings that fail later in the same action tell nothing more.
void failedReadingSaid();

// Readings the program makes on its own inside a clerk's action (a window's refill on
// activation, a list's refresh): their failures are counted (ReadWatch) but never told.
class OwnReadings {
 public:
  OwnReadings();
  ~OwnReadings();
  OwnReadings(const OwnReadings&) = delete;
  OwnReadings& operator=(const OwnReadings&) = delete;
};

// The action under way set aside while a modal window runs its own event loop, in which each key
// and click is an action of its own; putBack makes it the action under way again.
ActionState setAsideAction();
void putBackAction(const ActionState& state);

}  // namespace store
