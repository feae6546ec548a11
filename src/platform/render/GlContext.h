#pragma once
#include <memory>
#include <string>

namespace Ulvane::Platform {

// An OpenGL ES 3.0 context without any window, drawn by the system's driver (in software
// where there is no GPU); everything it draws goes to framebuffers of its own. For tests,
// screenshots and running with no display. Made current on creation; main thread only; the
// owner destroys it, after every renderer and GPU object made in it.
class GlContext {
public:
    // The context, or null with the reason in `error`.
    static std::unique_ptr<GlContext> CreateHeadless(std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes this the thread's current context again, after another was current.
    bool MakeCurrent();

private:
    GlContext() = default;
    void* _display = nullptr;
    void* _context = nullptr;
};

}  // namespace Ulvane::Platform
