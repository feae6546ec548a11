/*
 * Opens an EGL display, creates an OpenGL ES context on it and makes that current with no surface,
 * so drawing needs a framebuffer object. `CreateHeadless` takes these steps in order, and a
 * failing one that ends the attempt fills `error` and returns null. The object is built only once
 * the context is current, so the destructor of a returned object has a context to release.
 */
#include "platform/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace Ulvane::Platform {

namespace {

// The surfaceless platform needs no display server and no configuration; the default
// display is the fallback for drivers without it.
EGLDisplay OpenDisplay() {
    // An extension function, so it is looked up at run time; a null result leads to the default
    // display.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
            return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
        return display;
    }
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::CreateHeadless(std::string& error) {
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = fmt::format("no EGL display (error 0x{:x})", eglGetError());
        return nullptr;
    }
    // The bound API is per-thread state that decides which kind of context `eglCreateContext`
    // makes, so it is set first.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        error = "EGL cannot bind OpenGL ES";
        return nullptr;
    }
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    // The call can succeed with no match, hence the separate test of `count`.
    if (eglChooseConfig(display, wanted, &config, 1, &count) != EGL_TRUE || count == 0) {
        config = nullptr;  // a configless context, which the surfaceless platform offers
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error = fmt::format("cannot make an OpenGL ES 3.0 context (EGL error 0x{:x})", eglGetError());
        return nullptr;
    }
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        error = fmt::format("cannot use a context without a surface (EGL error 0x{:x})", eglGetError());
        // Nothing owns the context yet, so it has to be destroyed here.
        eglDestroyContext(display, context);
        return nullptr;
    }
    std::unique_ptr<GlContext> result(new GlContext());
    result->_display = display;
    result->_context = context;
    return result;
}

GlContext::~GlContext() {
    if (_context != nullptr) {
        // EGL puts off destroying a context while it is current, so it is unbound first.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
    }
}

bool GlContext::MakeCurrent() {
    return eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE;
}

}  // namespace Ulvane::Platform
