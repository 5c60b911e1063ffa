#pragma once

namespace shell {

// Tells the main window which window each of its menu items (and its about button and help
// picture) opens.
void registerWindows();

}  // namespace shell
