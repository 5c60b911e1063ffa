#pragma once

namespace base {

// Registers the files compiled into the library (pictures, the delivered rows). A static
// library cannot register them by itself; every user of them calls this first. Cheap to repeat.
void loadResources();

}  // namespace base
