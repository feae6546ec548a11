#pragma once

namespace Ulvane::Platform {

// How the process's memory allocator is used over a long run, where freed memory would
// otherwise stay resident: with one arena per thread, what one thread frees cannot serve
// another, and each arena keeps its free pages.
class Allocator {
public:
    // Few arenas, and buffers of a megabyte or more mapped and handed back on free. Call at
    // the start of `main`, before any thread starts.
    static void Configure();
    // Hands the free pages of every arena back to the system; for after a teardown that freed
    // much at once (a scene), as it takes a few milliseconds.
    static void ReleaseFree();
};

}  // namespace Ulvane::Platform
