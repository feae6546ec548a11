/*
 * Builds the module around an in-process sandbox and drives it frame by frame on a manual clock.
 * The constructor resets process-wide state, starts the server, signs in, then makes the engine,
 * screen and host before it starts the module. Waits and taps let time pass through Step, and
 * lookups read the display through Screen. Close takes the parts down in a fixed order, and an
 * empty _engine marks the app as closed from then on.
 */
#include "support/app/HeadlessApp.h"

#include "desktop/SandboxClient.h"
#include "desktop/SandboxSignIn.h"
#include "desktop/ScreenPainter.h"

#include "ui/Window.h"

#include "host/AndroidBridge.h"
#include "host/Bridge.h"
#include "host/FakeBridge.h"

#include "foundation/AssetsPackageInfo.h"
#include "foundation/BaseComponent.h"
#include "foundation/LifeCycle.h"
#include "foundation/SceneUtils.h"

#include "platform/base/HostObjects.h"
#include "platform/base/LiveCounter.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "sandbox/SandboxServer.h"
#include "support/ScratchFolder.h"
#include "support/TreePaths.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

namespace Ulvane::Testing {
namespace {

constexpr float kScale = 2;
constexpr float kDpi = 320;
constexpr auto kLongestRealWait = std::chrono::seconds(180);

}  // namespace

HeadlessApp::HeadlessApp(HeadlessAppSettings settings)
    : _settings(std::move(settings)), _folder(std::make_unique<ScratchFolder>()) {
    Platform::MainScheduler::Instance().Reset();
    Platform::Clock::Install(&_clock);
    LifeCycle::Reset();
    SceneUtils::Reset();
    Window::ResetProcessState();

    _server = std::make_unique<Sandbox::SandboxServer>(
        Sandbox::SandboxOptions{.port = 0,
                                .data = _folder->Path() / "sandbox",
                                .content = _settings.content.value_or(Testing::PackedAssets()),
                                .keptRequests = _settings.keptRequests});
    _server->Start();
    _client = std::make_unique<SandboxClient>(_server->Origin());
    auto signedIn = SandboxSignIn::Run(*_client, _settings.user, _settings.scene, _settings.room);
    signedIn.host.dpi = kDpi;
    // Counted before the module starts, so that RequestsSinceSignIn leaves out the sign-in's own
    // requests. The fault below is added after the sign-in too, so it cannot hit it.
    _signInRequests = _server->RequestCount();
    if (_settings.failRequest) {
        _server->AddFault({.path = "/", .nth = *_settings.failRequest, .action = Sandbox::FaultAction::Fail});
    }

    const auto user = _folder->Path() / fmt::format("user-{}", _settings.user);
    std::filesystem::create_directories(user);
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineSettings{.resourcesFolder = (Testing::SourceFolder() / "src/app/resources").string()});
    _measurer = std::make_unique<Platform::PangoTextMeasurer>();
    // The default 375 by 812 units give 750 by 1624 pixels; the cast drops any fraction.
    const int pixelWidth = static_cast<int>(_settings.width * kScale);
    const int pixelHeight = static_cast<int>(_settings.height * kScale);
    Window::SetScreen(
        {.pixelWidth = static_cast<float>(pixelWidth), .pixelHeight = static_cast<float>(pixelHeight), .dpi = kDpi});
    Window::SetTextMeasurer(_measurer.get());
    _painter = std::make_unique<ScreenPainter>(pixelWidth, pixelHeight);

    AssetsPackageInfo::SetCDNUrl(signedIn.cdnUrl);
    _host = DesktopHost::Install(std::move(signedIn.host),
                                 {.close = [this] { _closeAsked = true; },
                                  .setPaused =
                                      [this](bool paused) {
                                          if (_engine->IsPaused() != paused) {
                                              _engine->SetPaused(paused);
                                          }
                                      },
                                  .pay = [this](std::int64_t orderId) { return _client->Settle(orderId); }});
    StartModule(user.string(), signedIn.brokers, std::move(signedIn.storage));
}

HeadlessApp::~HeadlessApp() {
    Close();
    // These follow Close, whose last frames still run with the window set up. The measurer is
    // taken out here because Window was given a plain pointer to it, and the member dies after
    // this body.
    Window::SetTextMeasurer(nullptr);
    Window::SetScreen({});
    Window::ResetProcessState();
    Platform::MainScheduler::Instance().Reset();
}

// The clock moves first, so a frame sees its own time. After Close there is no engine and the loop
// runs nothing.
void HeadlessApp::Step(int frames) {
    for (int frame = 0; frame < frames && _engine; ++frame) {
        _clock.Advance(FrameSeconds);
        _engine->Frame();
    }
}

// Checks before each frame and once more after the last, so a condition that already holds costs
// no frame. With no work in flight, 0.05 seconds gives two frames: waited goes 0, 0.033, 0.067 and
// the loop stops. Past the real-time limit frames count again, so the wait ends after the rest of
// its budget rather than at once.
bool HeadlessApp::WaitUntil(const std::function<bool()>& done, double seconds) {
    // Frames stepped while downloads or pool jobs run use none of the budget, so that real work
    // slowed by a loaded machine or the sanitizers cannot outlast it; real time still ends the wait.
    const auto realEnd = std::chrono::steady_clock::now() + kLongestRealWait;
    for (double waited = 0; waited <= seconds;) {
        if (done()) {
            return true;
        }
        // Loopback answers arrive on other threads in real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (Platform::BackgroundWork::Alive() == 0 || std::chrono::steady_clock::now() > realEnd) {
            waited += FrameSeconds;
        }
        Step();
    }
    return done();
}

// The bound is inclusive, so even 0 seconds runs one frame, and 0.05 runs two.
void HeadlessApp::Pass(double seconds) {
    for (double passed = 0; passed <= seconds; passed += FrameSeconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
}

// Each check takes a new probe, so text that appears in a later frame is found.
bool HeadlessApp::WaitForText(std::string_view text, double seconds) {
    return WaitUntil([&] { return Screen().FindText(text).has_value(); }, seconds);
}

bool HeadlessApp::WaitForName(std::string_view name, double seconds) {
    return WaitUntil([&] { return Screen().FindByName(name).has_value(); }, seconds);
}

// A missing element returns before any frame runs; once it is found, a frame runs whether or not
// the tap succeeds.
std::string HeadlessApp::Tap(std::string_view name, int index) {
    const auto screen = Screen();
    const auto found = screen.FindByName(name, index);
    if (!found) {
        return fmt::format("there is no visible element '{}' number {}", name, index);
    }
    auto error = screen.Tap(*found);
    Step();
    return error;
}

// The scale is pixels per unit: 750 / 375 = 2 by default. A closed app gives a probe of nothing.
ScreenProbe HeadlessApp::Screen() const {
    if (!_engine) {
        return ScreenProbe({});
    }
    return ScreenProbe::OfWindows(Window::Screen().pixelWidth / _settings.width);
}

// The size is read again for each picture, so the painter follows a screen that has changed. Needs
// an open app, as Close frees the painter.
const Platform::Canvas& HeadlessApp::Paint() {
    const auto& device = Window::Screen();
    _painter->Resize(static_cast<int>(device.pixelWidth), static_cast<int>(device.pixelHeight));
    _painter->Paint(Screen());
    return _painter->Frame();
}

std::int64_t HeadlessApp::RequestsSinceSignIn() const {
    return _server ? _server->RequestCount() - _signInRequests : 0;
}

std::string HeadlessApp::SceneName() const {
    return _engine ? _engine->ActiveScene().Name() : "";
}

// The first call frees the engine, and a later one, such as the destructor's, stops at this check.
void HeadlessApp::Close() {
    if (!_engine) {
        return;
    }
    // Frames need the engine, so the scene is swapped and queued work is run before anything is
    // unloaded.
    _engine->LoadScene("Closed");
    Step(3);
    BaseComponent::UnloadComponents();
    Bridge::Instance().SetTransport(std::make_shared<FakeBridge>());
    Platform::HostObjects::UnregisterClass(AndroidBridge::NativeBridgeClassName);
    _engine->Unload();
    LifeCycle::Reset();
    SceneUtils::Reset();
    _painter.reset();
    _engine.reset();
    _host.reset();
    _client.reset();
    // The server stops last, after the client that was made with its origin.
    _server->Stop();
    _server.reset();
}

}  // namespace Ulvane::Testing
