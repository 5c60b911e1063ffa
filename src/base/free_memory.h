#pragma once

namespace base {

// Hands the memory the program has freed back to the system. The C library keeps freed memory
// for the process otherwise: after a big report or a window of long lists has gone, the program
// would go on holding what they took at their largest.
void releaseFreedMemory();

}  // namespace base
