#pragma once
#include "desktop/DesktopHost.h"
#include "desktop/ScreenProbe.h"

#include "platform/base/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

namespace Platform {
class Canvas;
class Engine;
class PangoTextMeasurer;
}  // namespace Platform
namespace Sandbox {
class SandboxServer;
}

class SandboxClient;
class ScreenPainter;

namespace Testing {

class ScratchFolder;

struct HeadlessAppSettings {
    int user = 1;                   // sample account
    std::string scene = "karaoke";  // as the desktop's --scene
    std::optional<int> room;
    float width = 375, height = 812;  // screen units; 2 device pixels each
    // The packed packages the sandbox serves; the build's own by default.
    std::optional<std::filesystem::path> content;
    // The Nth request to the sandbox after the sign-in fails with status 500.
    std::optional<int> failRequest;
    // The sandbox's log of requests, which lives in the test's process too.
    std::size_t keptRequests = 10000;
};

// The whole module in-process, as the desktop host runs it, but on a manual clock and without a
// window: an in-process sandbox on a free loopback port, the sign-in and join, the desktop's host
// object, the engine with the module's resources, the five hooks and the boot scene. Steps are
// frames of 1/30 s; waits step frames with a short real pause each, for the loopback I/O, and
// count no frame against their budget while real work is in flight.
// Taps go through hit testing, texts match what is shown. Main thread; one at a time.
class HeadlessApp {
public:
    explicit HeadlessApp(HeadlessAppSettings settings = {});
    // Closes the module if a test did not, and restores the process for the next test.
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    static constexpr double FrameSeconds = 1.0 / 30;

    // Advances the clock by a frame and runs it, `frames` times.
    void Step(int frames = 1);
    // Steps until `done` holds, for at most `seconds` of clock time stepped while no download or
    // pool job ran (and three minutes of real time); false when it never did.
    bool WaitUntil(const std::function<bool()>& done, double seconds);
    // Steps `seconds` of clock time, with the same real pause each frame, whatever runs.
    void Pass(double seconds);
    bool WaitForText(std::string_view text, double seconds);
    bool WaitForName(std::string_view name, double seconds);

    // Taps the `index`-th visible element named `name` and runs a frame; the failure ("" on
    // success): none visible, or covered where it would be tapped.
    std::string Tap(std::string_view name, int index = 0);
    ScreenProbe Screen() const;
    // The frame as it would be shown.
    const Platform::Canvas& Paint();

    // The active scene's name.
    std::string SceneName() const;
    DesktopHost& Host() { return *_host; }
    Sandbox::SandboxServer& Server() { return *_server; }
    Platform::ManualClock& Clock() { return _clock; }
    Platform::Engine& Engine() { return *_engine; }
    // Requests that the sandbox logged since the sign-in.
    std::int64_t RequestsSinceSignIn() const;
    // The module asked the host to close.
    bool CloseAsked() const { return _closeAsked; }

    // Destroys the scene, runs a few frames for queued work, unloads the services and the
    // engine. Idempotent.
    void Close();

private:
    HeadlessAppSettings _settings;
    Platform::ManualClock _clock;
    std::unique_ptr<ScratchFolder> _folder;
    std::unique_ptr<Sandbox::SandboxServer> _server;
    std::unique_ptr<SandboxClient> _client;
    std::unique_ptr<Platform::PangoTextMeasurer> _measurer;
    std::unique_ptr<Platform::Engine> _engine;
    std::shared_ptr<DesktopHost> _host;
    std::unique_ptr<ScreenPainter> _painter;
    bool _closeAsked = false;
    std::int64_t _signInRequests = 0;
};

}  // namespace Testing
}  // namespace Ulvane
