#pragma once
// The wait cursor while a write waits for another running copy of the program.

namespace ui {

// From now on a store call that waits for another copy's lock shows Qt::WaitCursor for as
// long as it waits.
void showWaitCursorWhileStoreWaits();

}  // namespace ui
