/*
 * Runs the module in a desktop process: finds or starts the sandbox, signs in, opens a window,
 * then repeats input, engine step, painting and presenting until something asks to close. `Run`
 * calls `Connect`, `Prepare` and `StartModule` in that order, because each needs what the one
 * before stored: first the client, then the account, brokers and storage. The module's close hook,
 * a quit event, the driver and the signal flag end the loop through `_closing`, so teardown waits
 * until the current frame has returned. `Close` then takes everything apart in dependency order.
 */
#include "desktop/DesktopApp.h"

#include "desktop/DesktopKeyboard.h"
#include "desktop/Driver.h"
#include "desktop/DriverChairs.h"
#include "desktop/SandboxClient.h"
#include "desktop/SandboxProcess.h"
#include "desktop/SandboxSignIn.h"
#include "desktop/ScreenPainter.h"

#include "ui/OnScreenKeyboard.h"
#include "ui/Window.h"

#include "stage3d/editor/FaceScreenShot.h"
#include "stage3d/stage/RoomObject3D.h"

#include "host/AndroidBridge.h"

#include "live/LivebroadcastVideoManager.h"
#include "room/core/RtcManager.h"

#include "foundation/AssetsPackageInfo.h"

#include "platform/base/HostObjects.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/base/ResidentMemory.h"
#include "platform/channel/ChannelEngine.h"
#include "platform/engine/AudioSourceComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/media/FileAudioDevice.h"
#include "platform/media/Mixer.h"
#include "platform/media/SdlAudioDevice.h"
#include "platform/render/Canvas.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Window.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "platform/toolkit/TextFieldElement.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace Ulvane {
namespace {

constexpr float kScreenScale = 2;         // pixels per layout unit, as on a 750-pixel-wide phone
constexpr float kScreenDpi = 320;         // with the host's dpi alike: 2 pixels a unit
constexpr double kCloseGraceSeconds = 1;  // at most, for queued messages to go out on close
constexpr int kCloseMinimumFrames = 3;

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Flushes after each line: stdout is block-buffered when it is a pipe, and a program driving this
// one would otherwise wait for an answer still held in the buffer.
void WriteLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The text field that has the focus on the topmost layer that has one.
Platform::TextFieldElement* FocusedField(const ScreenProbe& screen) {
    const auto& layers = screen.Layers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (auto* focused = layer->panel->Focused()) {
            return focused;
        }
    }
    return nullptr;
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options, DesktopPaths paths)
    : _options(std::move(options)), _paths(std::move(paths)) {}

DesktopApp::~DesktopApp() {
    // Covers the ways out of `Run` that skip `Close`, such as a refused port. After a normal run
    // this is a second call, which finds the engine gone and passes over the farewell frames.
    Close();
}

std::filesystem::path DesktopApp::UserFolder() const {
    return std::filesystem::path(_options.data) / fmt::format("user-{}", _options.user);
}

int DesktopApp::Run() {
    // Installed by address, and `_clock` is a member, so `Close` has to take it out again before
    // this object goes.
    Platform::Clock::Install(&_clock);
    Platform::MainScheduler::Instance().BindToCurrentThread();
    for (const auto& notice : _options.notices) {
        Platform::Log::Warning("desktop: {}", notice);
    }
    // One path is enough to choose the file device; the other is then passed on empty. The lambda
    // copies the paths, so it does not depend on this object when it is called later.
    if (!_options.mic.empty() || !_options.speaker.empty()) {
        // Files in place of the sound card, so that a test can play into a room and hear it.
        RtcManager::SetAudioDeviceMaker([mic = _options.mic, speaker = _options.speaker] {
            return std::make_unique<Platform::FileAudioDevice>(
                Platform::FileAudioDevice::Options{.input = mic, .output = speaker});
        });
    }
    // The live room's engine: the same sound files, and the camera file or the test picture.
    LivebroadcastVideoManager::SetEngineMaker(
        [mic = _options.mic, speaker = _options.speaker,
         camera = _options.camera]() -> std::unique_ptr<Platform::IChannelEngine> {
            std::unique_ptr<Platform::AudioDevice> device;
            if (!mic.empty() || !speaker.empty()) {
                device = std::make_unique<Platform::FileAudioDevice>(
                    Platform::FileAudioDevice::Options{.input = mic, .output = speaker});
            } else {
                device = std::make_unique<Platform::SdlAudioDevice>();
            }
            return std::make_unique<Platform::ChannelEngine>(std::move(device), camera);
        });
    // With a speaker file the scene's own sounds get no output, so no sound card is opened for
    // them. The mixer is made before the speaker starts because the speaker plays from it.
    if (_options.speaker.empty()) {
        _sceneSounds = std::make_unique<Platform::Mixer>();
        _sceneSpeaker = std::make_unique<Platform::SdlAudioDevice>();
        _sceneSpeaker->Start(_sceneSounds.get(), nullptr);
        Platform::AudioSourceComponent::SetOutput(_sceneSounds.get());
    }
    // Failures while starting are logged and become exit code 1. `Close` copes with a
    // half-finished start, since it tests or resets members that may still be null.
    try {
        if (!Connect()) {
            return 1;
        }
        Prepare();
        StartModule();
    } catch (const std::exception& error) {
        Platform::Log::Error("desktop: {}", error.what());
        Close();
        return 1;
    }
    // The ready line is printed only after the module has started and standard input is being
    // read, so whoever waits for it can send commands at once.
    if (_options.drive) {
        _driver = std::make_unique<Driver>(*this, WriteLine);
        _driver->ReadStandardInput();
        WriteLine(R"({"ok":true,"ready":true})");
    }
    while (!_closing) {
        Frame();
        // A signal handler can do little more than set an atomic flag, so the flag is polled here,
        // once a frame.
        _closing = _closing || _closeAsked.load();
    }
    Close();
    return 0;
}

bool DesktopApp::Connect() {
    const auto origin = fmt::format("http://127.0.0.1:{}", _options.port);
    _client = std::make_unique<SandboxClient>(origin);
    // The order of the tests matters: a running sandbox also listens on the port, so it must be
    // recognised before a busy port counts as a conflict. When it is reused `_sandbox` stays null,
    // and `Close` therefore leaves it running.
    if (_client->Answers()) {
        Platform::Log::Info("desktop: using the sandbox that answers on port {}", _options.port);
    } else if (SandboxProcess::Listening(_options.port)) {
        Platform::Log::Error(
            "desktop: the port {} is in use by a program that is not the sandbox; choose another "
            "with --port",
            _options.port);
        return false;
    } else {
        _sandbox = SandboxProcess::Start({.program = _paths.sandboxProgram,
                                          .content = _paths.content,
                                          .data = std::filesystem::path(_options.data) / "sandbox",
                                          .port = _options.port});
    }
    return true;
}

void DesktopApp::Prepare() {
    // Throws its failures up to `Run`, if it has any. The results are moved into members because
    // `StartModule` needs them later.
    auto signedIn = SandboxSignIn::Run(*_client, _options.user, _options.scene, _options.room);
    _hostSettings = std::move(signedIn.host);
    // Replaces whatever the sign-in supplied, so that the dpi the host reports equals the one
    // given to `Window::SetScreen`.
    _hostSettings.dpi = kScreenDpi;
    _cdnUrl = std::move(signedIn.cdnUrl);
    _brokers = std::move(signedIn.brokers);
    _storage = std::move(signedIn.storage);
    // The packer writes the clips that ship beside the module next to the packages' tree
    // ("content/unity/assets"), in "content/StreamingAssets".
    RoomObject3D::SetStreamingAssetsPath(
        (_paths.content / ".." / ".." / "StreamingAssets").lexically_normal().string());
}

void DesktopApp::StartModule() {
    // Has to exist before the engine starts, as the preferences file lies in it. One folder per
    // user keeps two accounts on the same data folder apart.
    std::filesystem::create_directories(UserFolder());
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineSettings{.targetFrameRate = 30,
                                 .preferencesPath = (UserFolder() / "preferences.json").string(),
                                 .resourcesFolder = _paths.resources.string()});
    // A layout width of 375 gives 750 pixels. The window, the painter and the module's screen are
    // all set up from these two sizes.
    const int pixelWidth = static_cast<int>(_options.width * kScreenScale);
    const int pixelHeight = static_cast<int>(_options.height * kScreenScale);
    _measurer = std::make_unique<Platform::PangoTextMeasurer>();
    _keyboard = std::make_unique<DesktopKeyboard>(_options.width, _options.height, _measurer.get());
    Window::SetScreen({.pixelWidth = static_cast<float>(pixelWidth),
                       .pixelHeight = static_cast<float>(pixelHeight),
                       .dpi = kScreenDpi});
    Window::SetTextMeasurer(_measurer.get());

    Platform::WindowOptions windowOptions{
        .title = "Ulvane",
        .width = _options.width,
        .height = _options.height,
        .scale = kScreenScale,
        .mode = _options.headless ? Platform::WindowOptions::Mode::Headless : Platform::WindowOptions::Mode::Visible};
    std::string error;
    // Three attempts, each asking for less: a visible window, an off-screen one, then none at all.
    // Input, presenting and shots go through the same `_window` calls whichever of them succeeds.
    _window = Platform::Window::Create(windowOptions, error);
    if (!_window && !_options.headless) {
        Platform::Log::Warning("desktop: no window ({}); drawing off screen", error);
        windowOptions.mode = Platform::WindowOptions::Mode::Headless;
        _window = Platform::Window::Create(windowOptions, error);
    }
    if (!_window) {
        Platform::Log::Warning("desktop: no off-screen window either ({}); frames are only kept for shots", error);
        windowOptions.mode = Platform::WindowOptions::Mode::None;
        _window = Platform::Window::Create(windowOptions, error);
    }
    _painter = std::make_unique<ScreenPainter>(pixelWidth, pixelHeight);
    // Scene drawing needs a GL context. If the window has none to make current, a separate
    // headless one is tried; when both fail `_sceneRenderer` stays null and only the UI is drawn.
    if (!_window->MakeCurrent()) {
        _glContext = Platform::GlContext::CreateHeadless(error);
    }
    if (_glContext || _window->MakeCurrent()) {
        _sceneRenderer = Platform::SceneRenderer::Create(*_engine, error);
    }
    if (_sceneRenderer) {
        // The window shows the previous 3D frame while the next one is filled, so a frame never
        // waits for software drawing; the 3D picture is one frame behind the UI.
        _sceneRenderer->SetPipelined(true);
        // The reader uses `_sceneRenderer` through `this`, so `Close` clears it before the
        // renderer is destroyed.
        FaceScreenShot::SetScreenReader([this] { return _sceneRenderer->Screen().ReadPixels(); });
    } else {
        Platform::Log::Warning("desktop: no 3D drawing ({})", error);
    }

    AssetsPackageInfo::SetCDNUrl(_cdnUrl);
    // The host is registered before the module starts, so the module can call it from its first
    // step on. The hooks hold `this`, and the two payment hooks use `_client`, which is why
    // `Close` releases the host before the client.
    _host =
        DesktopHost::Install(_hostSettings, {.close = [this] { _closing = true; },
                                             .setPaused = [this](bool paused) { SetPaused(paused); },
                                             .pay = [this](std::int64_t orderId) { return _client->Settle(orderId); },
                                             .payProduct =
                                                 [this, user = _hostSettings.account.id](std::string transactionId) {
                                                     return _client->SettleProduct(user, std::move(transactionId));
                                                 }});
    // The qualified name picks the module's free function; without it this would call the member
    // again.
    Ulvane::StartModule(UserFolder().string(), _brokers, _storage);
}

// One turn of the loop. Input comes before the engine step so that the module reacts to it in the
// same frame, and painting comes after so that the picture shows the reaction.
void DesktopApp::Frame() {
    const auto start = std::chrono::steady_clock::now();
    _window->ShowPresented();
    HandleInput();
    if (_driver) {
        _driver->PushStandardInput();
        _driver->Step(_clock.Now());
    }
    // Input or the driver may just have asked to close; the engine step and the drawing are then
    // skipped.
    if (_closing) {
        return;
    }
    // The boot scene may lower the device resolution; the window shows the frame stretched.
    const auto& device = Window::Screen();
    if (_sceneRenderer) {
        _sceneRenderer->ResizeScreen(static_cast<int>(device.pixelWidth), static_cast<int>(device.pixelHeight));
    }
    _engine->Frame();
    // After the engine step, so that a field which gained or lost focus in this frame is noticed
    // without a frame's delay.
    FollowTextInput();
    _painter->Resize(static_cast<int>(device.pixelWidth), static_cast<int>(device.pixelHeight));
    const bool scene = ShowsScene();
    // Over a scene the UI's empty places stay clear, so that the scene shows through them.
    _painter->SetBackground(scene ? Platform::Color{0, 0, 0, 0} : Platform::Color{0, 0, 0, 1});
    _painter->Paint(Screen());
    // Only what the UI repainted (here or for a shot) goes to the window again.
    const auto changed = _painter->TakeDamage();
    // A scene is presented every frame, because its picture can change while the UI stays still.
    // Without one, an undamaged UI leaves the window as it is.
    if (!changed.empty() || scene) {
        if (scene) {
            _window->Present(_painter->Frame(), _sceneRenderer->Screen(), &changed);
        } else {
            _window->Present(_painter->Frame(), &changed);
        }
    }
    // Measured before the sleep, so the statistics show the cost of a frame and not its pace.
    const auto worked = std::chrono::steady_clock::now() - start;
    _frameMs.push_back(std::chrono::duration<double, std::milli>(worked).count());
    // At least 1, which keeps a zero or negative target out of the division below.
    const int rate = std::max(1, _engine->TargetFrameRate());
    const auto period = std::chrono::duration<double>(1.0 / rate);
    // Counts from the start of the frame: at 30 frames a second the period is 33.3 ms, so 12 ms of
    // work leaves about 21 ms of sleep. After a longer frame this returns at once, and the lost
    // time is not made up.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period));
}

// Built anew on each call, so callers see the windows as they are now. On 750 device pixels and a
// width of 375 the scale is 2; if the module lowers the screen to 600 pixels it becomes 1.6, and
// pointer positions still match.
ScreenProbe DesktopApp::Screen() {
    // Screen units are the window's layout units, over the device screen's pixels.
    const float scale = Window::Screen().pixelWidth / _options.width;
    auto screen = ScreenProbe::OfWindows(scale);
    if (_keyboard) {
        _keyboard->Follow();
        screen.AddKeyboardBar(_keyboard->Bar(), scale);
    }
    return screen;
}

void DesktopApp::HandleInput() {
    for (const auto& event : _window->PollEvents()) {
        using Type = Platform::WindowEvent::Type;
        // The bar follows the keyboard as each event finds it: an Enter may have closed it.
        _keyboard->Follow();
        auto& bar = _keyboard->Bar();
        switch (event.type) {
            case Type::MouseDown:
            case Type::MouseMove:
            case Type::MouseUp:
                if (event.type == Type::MouseDown) {
                    // Looked up for the log line alone; `Send` below is given the position, not
                    // this hit.
                    const auto hit = Screen().HitAt(event.x, event.y);
                    Platform::Log::Debug("desktop: press {} at ({:.0f}, {:.0f}) on '{}'", event.button, event.x,
                                         event.y, hit ? hit->element->Name() : std::string("nothing"));
                }
                // Presses and releases count for button 1 only, while moves pass whatever button
                // is reported with them.
                if (event.type == Type::MouseMove || event.button == 1) {
                    const auto pointer = event.type == Type::MouseDown ? ScreenProbe::Pointer::Down
                                         : event.type == Type::MouseUp ? ScreenProbe::Pointer::Up
                                                                       : ScreenProbe::Pointer::Move;
                    Screen().Send(pointer, event.x, event.y, _pressed);
                }
                break;
            case Type::Wheel:
                // Both axes change sign, since the events count the opposite way from `Wheel`: a
                // `wheelY` of 1 arrives as -1.
                Screen().Wheel(event.x, event.y, -event.wheelX, -event.wheelY);
                break;
            case Type::TextInput:
                // An open keyboard bar takes the text ahead of any focused field. With neither,
                // the text is dropped.
                if (bar.IsOpen()) {
                    bar.InsertText(event.text);
                } else if (auto* field = FocusedField(Screen())) {
                    field->InsertText(event.text);
                }
                break;
            case Type::TextEditing:
                // Text still being composed by an input method goes to the same target as finished
                // text, or the two would show in different places.
                if (bar.IsOpen()) {
                    bar.SetComposition(event.text, event.editStart);
                } else if (auto* field = FocusedField(Screen())) {
                    field->SetComposition(event.text, event.editStart);
                }
                break;
            case Type::KeyDown:
                Platform::Log::Debug("desktop: key {}{}", event.code, bar.IsOpen() ? " into the keyboard" : "");
                (void)Screen().Press(event.key);  // a key with nothing to type into is no error
                break;
            case Type::Quit:
                // Only sets the flag: the rest of this batch is still handled, and `Frame` returns
                // before it draws.
                _closing = true;
                break;
            case Type::Resized:
                break;  // the phone keeps its size; the frame is stretched to the window
        }
    }
}

// Turns the window's text input on while the keyboard bar is open or a field has the focus, and
// off otherwise. The bar is considered first, so its area wins over that of a field.
void DesktopApp::FollowTextInput() {
    _keyboard->Follow();
    bool wanted = _keyboard->IsOpen();
    // Laid out first: a bar that opened this frame has no box yet.
    _keyboard->Bar().GetPanel().Update();
    Platform::Rect area = _keyboard->Bar().TextArea();
    const auto screen = Screen();
    for (const auto& shown : screen.Layers()) {
        if (auto* focused = shown.panel->Focused(); focused != nullptr && !wanted) {
            wanted = true;
            // The field's box is in its panel's units, while the window expects layout units. At
            // 1.5 panel units per screen unit, an x of 300 becomes 200.
            const auto world = focused->ScreenRect();
            area = {world.x / shown.unitsPerScreenUnit, world.y / shown.unitsPerScreenUnit,
                    world.width / shown.unitsPerScreenUnit, world.height / shown.unitsPerScreenUnit};
        }
    }
    // Compared with the window's own state, so that starting and stopping happen on a change and
    // not on every frame.
    if (wanted && !_window->TextInputActive()) {
        _window->StartTextInput(area);
    } else if (!wanted && _window->TextInputActive()) {
        _window->StopTextInput();
    }
}

bool DesktopApp::ShowsScene() const {
    if (!_sceneRenderer || !_engine) {
        return false;
    }
    // A camera with a `target` draws into a texture and does not count; one active camera without
    // a target is enough.
    const auto cameras = _engine->FindBehaviours<Platform::Camera>();
    return std::ranges::any_of(
        cameras, [](const Platform::Camera* camera) { return camera->IsActiveAndEnabled() && !camera->target; });
}

// Returns an empty string on success, otherwise the message. It paints first, so the shot holds
// the UI of this moment and not that of the last frame.
std::string DesktopApp::SaveShot(const std::string& path) {
    _painter->Paint(Screen());
    const std::filesystem::path file(path);
    std::error_code ignored;
    // An error here is ignored because writing the PNG then fails too, and that failure is
    // reported.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    const auto& frame = _painter->Frame();
    if (!ShowsScene()) {
        return frame.WritePng(file) ? "" : fmt::format("cannot write {}", path);
    }
    // The scene as drawn, with the UI over it, as the window shows them.
    Platform::Canvas shot(frame.Width(), frame.Height());
    // Drawn before the UI and stretched to its size, as the scene fills the whole screen. If no
    // pixels can be read, the shot still holds the UI.
    if (const auto scene = _sceneRenderer->Screen().ReadPixels()) {
        shot.DrawImage(
            *scene,
            {.x = 0, .y = 0, .width = static_cast<float>(frame.Width()), .height = static_cast<float>(frame.Height())});
    }
    shot.DrawCanvas(frame, 0, 0);
    return shot.WritePng(file) ? "" : fmt::format("cannot write {}", path);
}

std::vector<ChairShown> DesktopApp::Chairs() {
    return ShownChairs();
}

FrameStats DesktopApp::TakeStats() {
    FrameStats stats{.scene = _engine->ActiveScene().Name(),
                     .frameMsP50 = Percentile(_frameMs, 0.5),
                     .frameMsP99 = Percentile(_frameMs, 0.99),
                     .frames = _frameMs.size(),
                     .rssMb = Platform::ResidentMegabytes(),
                     .errors = Platform::Log::ErrorCount()};
    // The next call then covers only frames drawn after this one. The error count is not reset
    // here.
    _frameMs.clear();
    return stats;
}

void DesktopApp::SetPaused(bool paused) {
    // Passes on changes only, so asking twice for the same state does not reach the engine twice.
    if (_engine && _engine->IsPaused() != paused) {
        _engine->SetPaused(paused);
    }
}

// May be called more than once and after a partial start. The order below is by use: what reads or
// points at something goes before the thing itself.
void DesktopApp::Close() {
    if (_engine) {
        // The scene goes first, so that what it sends on its way out is queued; then the
        // services go on for a moment so that it reaches the broker.
        _engine->LoadScene("Closed");
        _engine->Frame();
        const double until = _clock.Now() + kCloseGraceSeconds;
        // Runs three frames at least, then ends as soon as no action is pending, or when the
        // second is over. With nothing queued that takes three rounds with 10 ms of sleep in each.
        for (int frame = 0; _clock.Now() < until; ++frame) {
            if (frame >= kCloseMinimumFrames && Platform::MainScheduler::Instance().PendingActions() == 0) {
                break;
            }
            _engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Unloaded while the renderer still exists; the engine goes last because the renderer was
        // created on it.
        _engine->Unload();
        FaceScreenShot::SetScreenReader(nullptr);
        _sceneRenderer.reset();
        _engine.reset();
    }
    // After the scene's sources have gone.
    Platform::AudioSourceComponent::SetOutput(nullptr);
    // Stopped before the mixer it plays from is freed.
    if (_sceneSpeaker) {
        _sceneSpeaker->Stop();
    }
    _sceneSpeaker.reset();
    _sceneSounds.reset();
    _driver.reset();
    _painter.reset();
    _window.reset();
    if (_host) {
        // The registered methods each own a share of the host, so resetting `_host` alone would
        // not destroy it.
        Platform::HostObjects::UnregisterClass(AndroidBridge::NativeBridgeClassName);
        _host.reset();
    }
    // Ends the sandbox only if this program started it.
    _sandbox.reset();
    _client.reset();
    Platform::Clock::Install(nullptr);
}

}  // namespace Ulvane
