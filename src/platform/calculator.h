#pragma once

namespace platform {

// Starts the first desktop calculator installed on this machine as a separate program and
// does not wait for it. When none is installed nothing happens. Returns whether one started.
bool startCalculator();

}  // namespace platform
