#include "platform/base/Allocator.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Ulvane::Platform {

void Allocator::Configure() {
#ifdef __GLIBC__
    // Every frame allocates and frees buffers of several megabytes (the UI's picture for the
    // GPU, decoded video). With the allocator's sliding threshold they soon come from the heap,
    // which then fragments and grows without end; a fixed threshold hands them back at once.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // The worker, network and drawing threads would each get an arena of their own, which keeps
    // what its thread freed: a long visit's resident memory then grows while what it holds does not.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void Allocator::ReleaseFree() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace Ulvane::Platform
