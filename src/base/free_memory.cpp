#include "base/free_memory.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's other marks
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace base {

void releaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace base
