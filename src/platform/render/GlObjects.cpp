/*
 * Queues the names of GL objects no longer wanted and deletes them later in one batch. `ReleaseGl`
 * makes no GL call, so it needs no current context, whereas `CollectGl` must run with the context
 * of the queued names current. `BeginGlGeneration` empties the queue and raises the number, after
 * which releases bearing an older one are ignored.
 */
#include "platform/render/GlObjects.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace Ulvane::Platform::Detail {

namespace {

struct Released {
    GlKind kind;
    unsigned name;
};

std::atomic<std::uint64_t> generation{0};
std::mutex mutex;
std::vector<Released> released;

}  // namespace

std::uint64_t GlGeneration() {
    return generation.load();
}

std::uint64_t BeginGlGeneration() {
    const std::lock_guard lock(mutex);
    released.clear();
    return ++generation;
}

void ReleaseGl(GlKind kind, unsigned name, std::uint64_t of) {
    if (name == 0) {
        return;
    }
    const std::lock_guard lock(mutex);
    // Compared under the lock that also covers the raise, so an old name cannot enter the queue
    // after it was cleared and delete a newer object with the same number.
    if (of == generation.load()) {
        released.push_back({kind, name});
    }
}

void CollectGl() {
    std::vector<Released> names;
    {
        const std::lock_guard lock(mutex);
        // Swapping the queue out leaves the mutex free during the GL calls.
        names.swap(released);
    }
    for (const auto& [kind, name] : names) {
        switch (kind) {
            case GlKind::Buffer:
                glDeleteBuffers(1, &name);
                break;
            case GlKind::VertexArray:
                glDeleteVertexArrays(1, &name);
                break;
            case GlKind::Texture:
                glDeleteTextures(1, &name);
                break;
            case GlKind::Framebuffer:
                glDeleteFramebuffers(1, &name);
                break;
            case GlKind::Renderbuffer:
                glDeleteRenderbuffers(1, &name);
                break;
        }
    }
}

}  // namespace Ulvane::Platform::Detail
