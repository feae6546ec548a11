#pragma once
#include "platform/render/Geometry.h"
#include "platform/render/WindowEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {

class Canvas;
class RenderTexture;

struct WindowOptions {
    enum class Mode {
        Visible,   // a window on the display
        Headless,  // a hidden window of the display-less video driver: real events and compositing
        None,      // no window at all: events come only from `Inject` and presenting does nothing
    };
    std::string title = "Ulvane";
    float width = 375, height = 812;  // layout units
    float scale = 2;                  // pixels per layout unit
    Mode mode = Mode::Visible;
};

// The one window of the process, which presents a canvas and turns the window library's events
// into `WindowEvent`s. Made and used on the main thread; the owner destroys it, which closes the
// window. The library's video part stays loaded for the next window until the process ends.
class Window {
public:
    // The window, or null with the reason in `error` (no display, no video driver, no GL).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in layout units, scale and the matching pixel size (each at least 1).
    float Width() const { return _width; }
    float Height() const { return _height; }
    float Scale() const { return _scale; }
    int PixelWidth() const;
    int PixelHeight() const;
    // How frames reach the screen: "gles" (a texture drawn by OpenGL ES 3.0), "renderer" (the
    // window library's own renderer, when no GL context could be made) or "none".
    const std::string& Backend() const { return _backend; }

    // Events since the last call, oldest first. A resize also changes `Width` and `Height`.
    std::vector<WindowEvent> PollEvents();
    // Adds an event as if it came from the window (tests, the driver).
    void Inject(WindowEvent event);
    // Shows the canvas, stretched to the window's pixel size when they differ. `changed`, when
    // given, lists the canvas areas (pixels) that differ from the last canvas shown, which must
    // have been this one: when it is empty, the canvas is not sent to the GPU again.
    void Present(const Canvas& canvas, const std::vector<Rect>* changed = nullptr);
    // Shows `scene` (drawn in this window's GL context) with the canvas over it by the
    // canvas's alpha. Without a GL context, only the canvas is shown.
    void Present(const Canvas& canvas, const RenderTexture& scene, const std::vector<Rect>* changed = nullptr);
    // Makes the window's GL context current, so that a 3D renderer can draw in it; false
    // when the window has none (backend other than "gles").
    bool MakeCurrent();
    // With a GL context, a frame given to `Present` shows only once this is called (the host
    // calls it at the start of the next frame, before drawing it), so that showing it waits
    // for no drawing that a software driver is still filling. Nothing when none is due.
    void ShowPresented();

    // Text input (and the input method) on or off; `area` is where the text is edited, in layout
    // units, so the input method can place its candidates next to it.
    void StartTextInput(const Rect& area);
    void StopTextInput();
    bool TextInputActive() const { return _textInput; }

private:
    struct Native;
    Window(const WindowOptions& options);
    bool Open(const WindowOptions& options, std::string& error);
    void Translate(const void* nativeEvent);

    float _width;
    float _height;
    float _scale;
    std::string _backend = "none";
    bool _textInput = false;
    std::vector<WindowEvent> _events;
    std::unique_ptr<Native> _native;
};

}  // namespace Ulvane::Platform
