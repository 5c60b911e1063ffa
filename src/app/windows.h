#pragma once

namespace app {

// Registers every window of the program under its form name (ui::openWindow). The one place
// that knows the window classes of every part of the program.
void registerWindows();

}  // namespace app
