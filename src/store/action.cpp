#include "store/action.h"

namespace store {

namespace {

thread_local quint64 failures = 0;
// The clerk's action under way in this thread (its one wait is kept by store/waiting.cpp).
thread_local ActionState state;

// The action's one wait begins (the outermost scope) or goes on from resumed.
void beginOneWait(const OneWaitState* resumed) {
  OneWaitState w = resumed ? *resumed : oneWaitState();
  if (resumed) w.depth = oneWaitState().depth;
  if (w.depth++ == 0 && !resumed) w.since.invalidate();
  setOneWaitState(w);
}

void endOneWait() {
  OneWaitState w = oneWaitState();
  --w.depth;
  setOneWaitState(w);
}

}  // namespace

quint64 failedReadings() { return failures; }

void noteFailedReading() {
  ++failures;
  if (state.depth > 0 && state.own == 0 && !state.said) state.unsaid = true;
}

ClerkAction::ClerkAction() {
  if (state.depth == 0) {
    const int own = state.own;  // inside the program's own readings, the action tells nothing either
    state = ActionState{};
    state.own = own;
    beginOneWait(nullptr);
  }
  ++state.depth;
}

ClerkAction::ClerkAction(const ActionState& resumed) {
  if (state.depth == 0) {
    state.unsaid = resumed.unsaid;
    state.said = resumed.said;
    beginOneWait(&resumed.oneWait);
  }
  ++state.depth;
}

ClerkAction::~ClerkAction() {
  if (--state.depth > 0) return;
  endOneWait();
  endWaitShown();
}

bool ClerkAction::underWay() { return state.depth > 0; }

bool ClerkAction::endsWithThisScope() { return state.depth == 1; }

bool readingIsClerks() { return state.depth > 0 && state.own == 0; }

bool takeUnsaidFailedReading() {
  const bool unsaid = state.unsaid && !state.said;
  state.unsaid = false;
  if (unsaid) state.said = true;
  return unsaid;
}

void failedReadingSaid() {
  state.said = true;
  state.unsaid = false;
}

OwnReadings::OwnReadings() { ++state.own; }

OwnReadings::~OwnReadings() { --state.own; }

ActionState setAsideAction() {
  ActionState aside = state;
  aside.oneWait = oneWaitState();
  state = ActionState{};
  setOneWaitState(OneWaitState{});
  return aside;
}

void putBackAction(const ActionState& aside) {
  state = aside;
  setOneWaitState(aside.oneWait);
}

}  // namespace store
