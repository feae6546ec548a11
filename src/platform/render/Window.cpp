/*
 * Opens a native window through SDL, shows canvases in it and turns SDL events into WindowEvents.
 * Open first tries OpenGL ES and falls back to SDL's own renderer; from then on, whichever of the
 * two handles in Native is set decides how Present works. On the GL path a frame is drawn by
 * Present but swapped in later by ShowPresented, while the renderer path shows it at once. Input
 * passes through Translate into a queue that PollEvents hands out and that Inject can also feed.
 * Sizes and positions are kept in units, and the scale converts them to pixels.
 */
#include "platform/render/Window.h"

#include "platform/base/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderTexture.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Ulvane::Platform {

namespace {

// Draws a full-window quad without vertex buffers: vertex numbers 0 to 3 of a triangle strip
// become the corners (0,0), (1,0), (0,1) and (1,1). A canvas has its top row first, so its v is
// flipped: vertex 2 lands at the top left of the window and reads uv (0,0).
constexpr const char* VertexShader = R"(#version 300 es
uniform bool bottomUp;
out vec2 uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    uv = bottomUp ? corner : vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

// The canvas's 0xAARRGGBB words arrive as B, G, R, A bytes; the swizzle puts them back. Mode 0
// shows the canvas opaque, 1 a scene texture (RGBA), 2 the canvas with its alpha, for blending.
constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;  // software drawing runs the reduced precision slower
in vec2 uv;
uniform sampler2D picture;
uniform int mode;
out vec4 color;
void main() {
    vec4 texel = texture(picture, uv);
    color = mode == 1 ? vec4(texel.rgb, 1.0) : mode == 2 ? texel.bgra : vec4(texel.bgr, 1.0);
})";

// A scene and the canvas of the window's own size, in one pass: each pixel reads its own texel
// of each, unfiltered, and blends the canvas over the scene by its premultiplied alpha, as the
// two filtered passes would; software drawing then fills the window once, not twice.
constexpr const char* CompositeShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;  // the canvas, top row first
uniform sampler2D scene;    // bottom row first, as drawn
out vec4 color;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 canvas = texelFetch(picture, ivec2(at.x, textureSize(picture, 0).y - 1 - at.y), 0).bgra;
    vec3 below = texelFetch(scene, at, 0).rgb;
    color = vec4(canvas.rgb + below * (1.0 - canvas.a), 1.0);
})";

// Keys mapped to Other can still be told apart by the SDL keycode that Translate puts in the
// event.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return Key::Other;
    }
}

// The video subsystem and its GL library stay up until the process ends, or until a window of
// the other driver is asked for: unloading the GL driver between windows leaks inside it and
// costs a reload.
bool StartVideo(bool headless, std::string& error) {
    static std::optional<bool> started;  // whether the running subsystem is the headless one
    // An empty optional equals neither true nor false, so the first call goes on to start the
    // subsystem.
    if (started == headless) {
        return true;
    }
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Cleared before the restart, so that after a failed start the next call tries again
        // instead of returning early.
        started.reset();
    }
    if (headless) {
        // Overrides SDL_VIDEODRIVER too: headless must never reach for a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        // Undoes the override that an earlier headless start has left in place.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // Set before the GL library is loaded, because the profile influences which library SDL picks.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        // Not fatal: Window::Open can still fall back to a window without GL.
        Log::Warning("no GL library: {}", SDL_GetError());
    }
    started = headless;
    return true;
}

}  // namespace

// Owns the SDL and GL handles of one window. Either `gl` or `renderer` is set once Open succeeds,
// and both stay null for a window in mode None. The texture size is shared by the two paths, as
// one window uses just one of them.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    GLuint program = 0, vertexArray = 0;
    GLuint composite = 0;  // `CompositeShader`'s program
    // The canvas goes to these in turn, each getting only what changed since it was last
    // filled: a texture that an earlier frame still draws from is never refilled (that would
    // wait until a software driver has finished the frame), and no frame allocates anew.
    static constexpr int Slots = 3;
    GLuint textures[Slots] = {};
    std::vector<Rect> missing[Slots];  // what each slot lacks of the canvas
    bool stale[Slots] = {};            // a slot that lacks everything
    int current = 0;                   // the slot shown
    int textureWidth = 0, textureHeight = 0;
    // Compared by address and never dereferenced; a different canvas makes all slots stale.
    const Canvas* uploaded = nullptr;  // whose pixels the textures hold
    bool swapDue = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* streaming = nullptr;

    ~Native() {
        if (gl != nullptr) {
            // GL objects can be deleted only while their context is current, and another window's
            // may be. The context then goes before the window it belongs to, as do the streaming
            // texture and the renderer further down.
            SDL_GL_MakeCurrent(window, gl);
            glDeleteTextures(Slots, textures);
            glDeleteVertexArrays(1, &vertexArray);
            glDeleteProgram(program);
            glDeleteProgram(composite);
            SDL_GL_DeleteContext(gl);
        }
        if (streaming != nullptr) {
            SDL_DestroyTexture(streaming);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }

    // Makes the context, both programs and the vertex array. On a failure after the context was
    // made, `gl` stays set, and Open deletes it before falling back.
    bool StartGl(std::string& error) {
        gl = SDL_GL_CreateContext(window);
        if (gl == nullptr) {
            error = SDL_GetError();
            return false;
        }
        // Swaps do not wait for the display's refresh.
        SDL_GL_SetSwapInterval(0);
        program = Detail::LinkProgram(VertexShader, FragmentShader, error);
        // Skipped when the first program failed, so that `error` keeps the first message.
        composite = program != 0 ? Detail::LinkProgram(VertexShader, CompositeShader, error) : 0;
        if (composite == 0) {
            return false;
        }
        glUseProgram(composite);
        // Sampler bindings stay with the program, so setting them once is enough: the canvas on
        // unit 0, the scene on unit 1.
        glUniform1i(glGetUniformLocation(composite, "picture"), 0);
        glUniform1i(glGetUniformLocation(composite, "scene"), 1);
        glGenVertexArrays(1, &vertexArray);
        return glGetError() == GL_NO_ERROR;
    }

    // Gives texture `slot` what it lacks of `canvas`.
    void Fill(const Canvas& canvas, int slot) {
        glBindTexture(GL_TEXTURE_2D, textures[slot]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const auto* pixels = canvas.Pixels().data();
        // A stale slot takes the whole canvas in one upload, whatever areas are listed for it.
        if (stale[slot]) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, textureWidth, textureHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        } else {
            // Lets GL step over full canvas rows while it reads a narrower rectangle out of them.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, textureWidth);
            for (const auto& area : missing[slot]) {
                // Rounds outwards so that partly covered pixels are included: x 10.4 with width
                // 5.2 gives columns 10 up to 16, six in all. Clamping `right` from `left` upwards
                // keeps the range valid for an area outside the canvas, which then comes out empty
                // and is skipped.
                const int left = std::clamp(static_cast<int>(std::floor(area.x)), 0, textureWidth);
                const int top = std::clamp(static_cast<int>(std::floor(area.y)), 0, textureHeight);
                const int right = std::clamp(static_cast<int>(std::ceil(area.x + area.width)), left, textureWidth);
                const int bottom = std::clamp(static_cast<int>(std::ceil(area.y + area.height)), top, textureHeight);
                if (right > left && bottom > top) {
                    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, right - left, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                                    pixels + static_cast<std::size_t>(top) * textureWidth + left);
                }
            }
            // The row length is context state; left set, it would skew later uploads that count on
            // tightly packed rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        stale[slot] = false;
        missing[slot].clear();
    }

    // `scene` is a texture of `sceneWidth`×`sceneHeight` pixels, or 0 for none.
    void PresentGl(const Canvas& canvas, const std::vector<Rect>* changed, unsigned scene = 0, int sceneWidth = 0,
                   int sceneHeight = 0) {
        SDL_GL_MakeCurrent(window, gl);
        // Framebuffer 0 is the window itself; drawing a scene may have left another one bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glActiveTexture(GL_TEXTURE0);
        // The names are zero before the first frame, which therefore counts as a resize; deleting
        // zero names does nothing.
        const bool resized = textures[0] == 0 || canvas.Width() != textureWidth || canvas.Height() != textureHeight;
        if (resized) {
            glDeleteTextures(Slots, textures);
            glGenTextures(Slots, textures);
            textureWidth = canvas.Width();
            textureHeight = canvas.Height();
            for (const GLuint slot : textures) {
                glBindTexture(GL_TEXTURE_2D, slot);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                // Reserves storage with undefined contents. That is never shown, because a resize
                // marks all slots stale and the current one is filled before drawing.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             nullptr);
            }
        }
        const bool whole = resized || changed == nullptr || &canvas != uploaded;
        // Changes are noted for all slots, though just one is filled per frame. The first frame
        // fills slot 1 whole and leaves 0 and 2 stale. Frames changing A and then B fill slots 2
        // and 0 whole, while slot 1 collects A and B. A frame changing C comes back to slot 1,
        // which now uploads just A, B and C.
        for (int slot = 0; slot < Slots; ++slot) {
            if (whole) {
                stale[slot] = true;
                missing[slot].clear();
            } else if (!stale[slot]) {
                missing[slot].insert(missing[slot].end(), changed->begin(), changed->end());
            }
        }
        // With nothing changed, the slot already shown is drawn again without an upload. Testing
        // `whole` first also keeps a null `changed` from being dereferenced.
        if (whole || !changed->empty()) {
            current = (current + 1) % Slots;
            Fill(canvas, current);
        }
        // Needed even after a fill was skipped, since unit 0 may hold any texture by now.
        glBindTexture(GL_TEXTURE_2D, textures[current]);
        uploaded = &canvas;
        int width = 0, height = 0;
        // The drawable size can differ from the canvas's, as after a resize; the canvas is then
        // stretched to fill the window.
        SDL_GL_GetDrawableSize(window, &width, &height);
        glViewport(0, 0, width, height);
        // Drawing a scene may have left these on, and they could drop the quad.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(vertexArray);
        // The composite shader looks texels up by window pixel, so scene, canvas and window must
        // agree exactly in size. In a window 720 high, the bottom pixel row 0 reads canvas row 719
        // and scene row 0. Any other combination takes the two filtered passes below.
        if (scene != 0 && sceneWidth == width && sceneHeight == height && textureWidth == width &&
            textureHeight == height) {
            glUseProgram(composite);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, scene);
            glActiveTexture(GL_TEXTURE0);
            glDisable(GL_BLEND);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, 0);  // the scene is drawn into next
            glActiveTexture(GL_TEXTURE0);
            glFlush();
            swapDue = true;
            return;
        }
        glUseProgram(program);
        const GLint mode = glGetUniformLocation(program, "mode");
        const GLint bottomUp = glGetUniformLocation(program, "bottomUp");
        if (scene != 0) {
            // The scene first, then the canvas over it by its premultiplied alpha.
            glBindTexture(GL_TEXTURE_2D, scene);
            glUniform1i(mode, 1);
            // The scene's first row is its bottom one, so it is read unflipped.
            glUniform1i(bottomUp, 1);
            glDisable(GL_BLEND);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glBindTexture(GL_TEXTURE_2D, textures[current]);
            glEnable(GL_BLEND);
            // The canvas colour already contains its alpha, hence GL_ONE: 0.25 at alpha 0.5 over a
            // scene value of 0.8 gives 0.25 + 0.8 * 0.5 = 0.65.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Over a scene the canvas must keep its alpha for the blending; alone it is shown opaque.
        glUniform1i(mode, scene != 0 ? 2 : 0);
        glUniform1i(bottomUp, 0);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisable(GL_BLEND);
        // Swapped at the next frame's start: a software driver fills this one meanwhile.
        glFlush();
        swapDue = true;
    }

    // Shows the frame that PresentGl has left waiting. The flag is cleared, so a second call
    // without a new frame does nothing, and on the renderer path it is never set.
    void SwapDue() {
        if (swapDue) {
            swapDue = false;
            SDL_GL_MakeCurrent(window, gl);
            SDL_GL_SwapWindow(window);
        }
    }

    // Uploads the whole canvas each time and presents at once. The texture is remade when the
    // canvas changes size.
    void PresentRenderer(const Canvas& canvas) {
        if (streaming == nullptr || textureWidth != canvas.Width() || textureHeight != canvas.Height()) {
            if (streaming != nullptr) {
                SDL_DestroyTexture(streaming);
            }
            textureWidth = canvas.Width();
            textureHeight = canvas.Height();
            // ARGB8888 describes whole 32-bit words, which matches the canvas's 0xAARRGGBB pixels
            // without swapping channels.
            streaming = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, textureWidth,
                                          textureHeight);
            if (streaming == nullptr) {
                Log::Error("cannot make the window's texture: {}", SDL_GetError());
                // `streaming` is still null here, so the next frame tries again.
                return;
            }
        }
        SDL_UpdateTexture(streaming, nullptr, canvas.Pixels().data(), canvas.Width() * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, streaming, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
};

// Keeps the size at 1 unit or more and the scale above zero, because Translate divides by the
// scale.
Window::Window(const WindowOptions& options)
    : _width(std::max(options.width, 1.0F)),
      _height(std::max(options.height, 1.0F)),
      _scale(options.scale > 0 ? options.scale : 1),
      _native(std::make_unique<Native>()) {}

// Defined here because unique_ptr needs the complete Native type to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> window(new Window(options));
    // Mode None leaves Native empty: presenting does nothing and PollEvents returns just injected
    // events. When Open fails, dropping the window also frees whatever it had made so far.
    if (options.mode != WindowOptions::Mode::None && !window->Open(options, error)) {
        return nullptr;
    }
    return window;
}

int Window::PixelWidth() const {
    // Rounds to the nearest pixel: 333.5 units at scale 1.5 are 500.25, so 500.
    return std::max(static_cast<int>(std::lround(_width * _scale)), 1);
}

int Window::PixelHeight() const {
    return std::max(static_cast<int>(std::lround(_height * _scale)), 1);
}

bool Window::Open(const WindowOptions& options, std::string& error) {
    if (!StartVideo(options.mode == WindowOptions::Mode::Headless, error)) {
        return false;
    }
    // Must come before the window is created, since SDL chooses the window's pixel format by these
    // attributes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const Uint32 shown = options.mode == WindowOptions::Mode::Visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    _native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       PixelWidth(), PixelHeight(), shown | SDL_WINDOW_OPENGL);
    std::string glError;
    if (_native->window != nullptr && _native->StartGl(glError)) {
        _backend = "gles";
    } else {
        // Without GL the library's renderer still shows frames, in software if need be.
        if (_native->window != nullptr) {
            Log::Warning("OpenGL ES unavailable ({}); presenting through the software renderer", glError);
            // The context goes before its window, and `gl` must be null again because Present and
            // the destructor choose their path by it. The window is then replaced by one made
            // without the OpenGL flag.
            if (_native->gl != nullptr) {
                SDL_GL_DeleteContext(_native->gl);
                _native->gl = nullptr;
            }
            SDL_DestroyWindow(_native->window);
        }
        _native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           PixelWidth(), PixelHeight(), shown);
        if (_native->window == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        _native->renderer = SDL_CreateRenderer(_native->window, -1, 0);
        if (_native->renderer == nullptr) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return false;
        }
        _backend = "renderer";
    }
    // The library starts with text input on; the keyboard bar turns it on when it opens.
    SDL_StopTextInput();
    return true;
}

std::vector<WindowEvent> Window::PollEvents() {
    if (_native->window != nullptr) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            Translate(&event);
        }
    }
    // Hands over the queue and leaves it empty. Events injected since the last call come before
    // those just read from SDL.
    return std::exchange(_events, {});
}

void Window::Inject(WindowEvent event) {
    _events.push_back(std::move(event));
}

void Window::Translate(const void* nativeEvent) {
    const auto& event = *static_cast<const SDL_Event*>(nativeEvent);
    using Type = WindowEvent::Type;
    // SDL reports pixels here: at scale 2, pixel 300 is unit 150.
    const auto units = [this](int pixels) { return static_cast<float>(pixels) / _scale; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            _events.push_back({.type = event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                               .x = units(event.button.x),
                               .y = units(event.button.y),
                               .button = event.button.button});
            break;
        case SDL_MOUSEMOTION:
            _events.push_back({.type = Type::MouseMove, .x = units(event.motion.x), .y = units(event.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            // SDL reports flipped scrolling with the opposite sign; undoing that gives one
            // direction for all devices.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
            _events.push_back({.type = Type::Wheel,
                               .x = units(event.wheel.mouseX),
                               .y = units(event.wheel.mouseY),
                               .wheelX = event.wheel.preciseX * flip,
                               .wheelY = event.wheel.preciseY * flip});
            break;
        }
        case SDL_KEYDOWN:
            _events.push_back({.type = Type::KeyDown,
                               .key = KeyOf(event.key.keysym.sym),
                               .code = event.key.keysym.sym,
                               .repeat = event.key.repeat != 0});
            break;
        case SDL_TEXTINPUT:
            _events.push_back({.type = Type::TextInput, .text = event.text.text});
            break;
        case SDL_TEXTEDITING:
            _events.push_back({.type = Type::TextEditing,
                               .text = event.edit.text,
                               .editStart = event.edit.start,
                               .editLength = event.edit.length});
            break;
        case SDL_TEXTEDITING_EXT:
            // Long input-method text comes on the heap, and the event hands its ownership over.
            _events.push_back({.type = Type::TextEditing,
                               .text = event.editExt.text != nullptr ? event.editExt.text : "",
                               .editStart = event.editExt.start,
                               .editLength = event.editExt.length});
            SDL_free(event.editExt.text);
            break;
        case SDL_QUIT:
            _events.push_back({.type = Type::Quit});
            break;
        case SDL_WINDOWEVENT:
            // Sent for resizes by the user and by the program alike. The stored size follows the
            // window, so PixelWidth and PixelHeight give the new size: 1500 pixels at scale 1.5
            // become 1000 units.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                _width = std::max(units(event.window.data1), 1.0F);
                _height = std::max(units(event.window.data2), 1.0F);
                _events.push_back({.type = Type::Resized, .width = _width, .height = _height});
            }
            break;
        default:
            break;
    }
}

void Window::Present(const Canvas& canvas, const std::vector<Rect>* changed) {
    if (_native->gl != nullptr) {
        _native->PresentGl(canvas, changed);
    } else if (_native->renderer != nullptr) {
        _native->PresentRenderer(canvas);
    }
}

void Window::Present(const Canvas& canvas, const RenderTexture& scene, const std::vector<Rect>* changed) {
    // Without GL the scene cannot be shown, so the canvas is presented alone.
    if (_native->gl == nullptr) {
        Present(canvas, changed);
        return;
    }
    // A texture name of 0 from Prepare means no scene, and the canvas is then drawn opaque.
    _native->PresentGl(canvas, changed, scene.Prepare(), scene.Width(), scene.Height());
}

void Window::ShowPresented() {
    _native->SwapDue();
}

// False without GL, so a caller can tell whether GL calls have a context to go to.
bool Window::MakeCurrent() {
    return _native->gl != nullptr && SDL_GL_MakeCurrent(_native->window, _native->gl) == 0;
}

void Window::StartTextInput(const Rect& area) {
    // Set even without a native window, so the state can be followed in mode None too.
    _textInput = true;
    if (_native->window == nullptr) {
        return;
    }
    // SDL wants the area in pixels; input methods use it to place their own windows near the text.
    SDL_Rect rect{static_cast<int>(area.x * _scale), static_cast<int>(area.y * _scale),
                  static_cast<int>(area.width * _scale), static_cast<int>(area.height * _scale)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void Window::StopTextInput() {
    _textInput = false;
    if (_native->window != nullptr) {
        SDL_StopTextInput();
    }
}

}  // namespace Ulvane::Platform
