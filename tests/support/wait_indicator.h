#pragma once
// The store's wait indicator while a test's WaitIndicator lives: it counts the waits shown and
// runs atWait with that count as one begins (in the thread that waits).
#include <functional>

#include "store/waiting.h"

namespace testsupport {

class WaitIndicator {
 public:
  explicit WaitIndicator(std::function<void(int shown)> atWait = {}) : atWait_(std::move(atWait)) {
    store::setWaitIndicator([this](bool waiting) {
      if (!waiting) return;
      ++shown;
      if (atWait_) atWait_(shown);
    });
  }
  ~WaitIndicator() { store::setWaitIndicator({}); }
  WaitIndicator(const WaitIndicator&) = delete;
  WaitIndicator& operator=(const WaitIndicator&) = delete;

  int shown = 0;

 private:
  std::function<void(int)> atWait_;
};

}  // namespace testsupport
