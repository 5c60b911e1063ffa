#include "base/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initLibraryResources() { Q_INIT_RESOURCE(resources); }

namespace base {

void loadResources() {
  static const bool loaded = (initLibraryResources(), true);
  Q_UNUSED(loaded);
}

}  // namespace base
