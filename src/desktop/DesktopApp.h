#pragma once
#include "desktop/DesktopHost.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DriverTarget.h"
#include "desktop/SandboxClient.h"

#include "platform/base/Clock.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Ulvane {

namespace Platform {
class AudioDevice;
class Engine;
class GlContext;
class Mixer;
class SceneRenderer;
class PangoTextMeasurer;
class Window;
}  // namespace Platform

class DesktopKeyboard;
class Driver;
class SandboxClient;
class SandboxProcess;
class ScreenPainter;

// Where the program finds what it runs with.
struct DesktopPaths {
    std::filesystem::path sandboxProgram;
    std::filesystem::path content;    // the packed packages the sandbox serves
    std::filesystem::path resources;  // the module's settings resources
};

// The Linux host, standing in for the phone app: signs in to the sandbox (starting one unless
// one answers on the port, and stopping what it started), joins the chosen room, registers the
// host object, starts the module on a real clock at 30 frames a second, draws its windows into
// a phone-shaped window with a keyboard bar over them while a keyboard is open, and feeds it
// mouse, wheel, key and text input. On the module's `Close`, the window's close or the driver's
// quit it destroys the scene, lets queued work go out (at most 1 s) and ends. Main thread; one
// per process.
class DesktopApp final : public DriverTarget {
public:
    DesktopApp(DesktopOptions options, DesktopPaths paths);
    ~DesktopApp() override;

    // The whole run; the process's exit code.
    int Run();
    // Asks the running app to close as the window's close does; safe in a signal handler.
    static void AskToClose() { _closeAsked.store(true); }

    ScreenProbe Screen() override;
    std::string SaveShot(const std::string& path) override;
    FrameStats TakeStats() override;
    std::vector<ChairShown> Chairs() override;
    void SetPaused(bool paused) override;
    void Quit() override { _closing = true; }

private:
    bool Connect();
    void Prepare();
    void StartModule();
    void Frame();
    // Some camera draws the scene onto the screen.
    bool ShowsScene() const;
    void HandleInput();
    void FollowTextInput();
    void Close();
    std::filesystem::path UserFolder() const;

    DesktopOptions _options;
    DesktopPaths _paths;
    Platform::SystemClock _clock;
    std::unique_ptr<SandboxProcess> _sandbox;
    std::unique_ptr<SandboxClient> _client;
    DesktopHostSettings _hostSettings;
    std::string _cdnUrl;
    SandboxBrokers _brokers;
    WorksSettings _storage;  // the sandbox's object storage, keys included
    std::unique_ptr<Platform::PangoTextMeasurer> _measurer;
    std::unique_ptr<DesktopKeyboard> _keyboard;  // the keyboard bar, measured by `_measurer`
    // The scene's own sounds (likes, clicks, gift sounds, the garden's music) play into this
    // mix on a speaker of their own; the rooms' channel has its own device.
    std::unique_ptr<Platform::Mixer> _sceneSounds;
    std::unique_ptr<Platform::AudioDevice> _sceneSpeaker;
    std::unique_ptr<Platform::Engine> _engine;
    std::shared_ptr<DesktopHost> _host;
    std::unique_ptr<Platform::Window> _window;
    std::unique_ptr<Platform::GlContext> _glContext;  // only when the window has no GL context
    std::unique_ptr<Platform::SceneRenderer> _sceneRenderer;
    std::unique_ptr<ScreenPainter> _painter;
    std::unique_ptr<Driver> _driver;
    std::optional<std::size_t> _pressed;
    std::vector<double> _frameMs;
    bool _closing = false;
    static inline std::atomic<bool> _closeAsked = false;
};

}  // namespace Ulvane
