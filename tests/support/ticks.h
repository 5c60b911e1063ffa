#pragma once
// Drives a window's progress timer by hand in a test.

namespace testsupport {

// Runs w.Timer1_Timer() tick after tick until the window is no longer visible, at most `most`
// times; returns the number of ticks it took (`most` when the window stayed open).
template <typename W>
int tickUntilClosed(W& w, int most = 100) {
  int ticks = 0;
  while (w.isVisible() && ticks < most) {
    w.Timer1_Timer();
    ++ticks;
  }
  return ticks;
}

}  // namespace testsupport
