#include "engine/sdl/HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ where that is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

void HeapPolicy::returnLargeBlocks() {
#if defined(__GLIBC__)
    // Setting the threshold also fixes it: glibc stops moving it once a program has chosen one.
    static const bool once = mallopt(M_MMAP_THRESHOLD, kMappedFrom) == 1;
    (void)once;
#endif
}

} // namespace engine::sdl
