#pragma once
#include "host/NativeRecords.h"

#include "foundation/Async.h"

#include "platform/engine/Behaviour.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ulvane {

namespace Platform {
class Element;
class TemplateFields;
}  // namespace Platform

class Package;
struct GetRoomInfoResult;
struct JoinRoomResponse;

// The boot screen's behaviour, beside its `Window` on the "InitCanvas" object: asks which
// scene to open, initialises the packages that scene needs, downloads them tag by tag behind
// the progress bar, stores the room for a karaoke room and loads the scene, even when a
// download failed. A scene value outside the table, or a failing host query, logs an error,
// loads nothing and asks the host to close. While a room switch passes through, a stored room scene outside the table
// (a themed room) opens "ktv" with the room step. Ends with the boot scene. Main thread only.
class LoadScene : public Platform::Behaviour {
public:
    static constexpr std::string_view ComponentName = "LoadScene";
    static constexpr std::string_view WaitingText = "稍等～ 美好歌声正在路上...";
    // Shown once percentages are allowed, 2 s after the screen started.
    static constexpr double PercentDelaySeconds = 2.0;

    // Registers the component "LoadScene" with the current engine's templates.
    static void RegisterComponent();
    // Reads the names of the bar ("loadbar") and text ("text") elements of the window's layout.
    void ReadFields(const Platform::TemplateFields& fields);

    // "下载中 45.0%" for 0.45: the progress × 100 with one decimal.
    static std::string ProgressText(float progress);

    // Replace the stored room setting with the host's description, or with a join answer by
    // the boot scene's own rule (nothing calls the second: rooms switch through `RoomSwitch`).
    static void UpdateRoomConfigSetting(const GetRoomInfoResult& data);
    static void UpdateRoomSetting(const JoinRoomResponse& data);

    // Shows `progress` (0 to 1) on the bar and as text, once percentages are allowed.
    void SetProgress(float progress);
    // The waiting text and the stage background, or the garden's background (text unchanged).
    void ShowLoadingBg(bool isgarden);

    // Ends the downloads of every boot screen now, for an unload that is about to destroy the
    // packages. Main thread.
    static void StopAll();

protected:
    void OnStart() override;

private:
    struct Step {
        Package* package;
        std::string tag;
        float end;
    };

    Task<> Load();
    Task<> LoadLive();
    Task<> LoadGarden();
    // Initialises `packages` (content address of each), waits `pause` s of real time, sets
    // the start of the bar and runs `steps`.
    Task<> Prepare(std::vector<std::pair<Package*, std::string>> packages, double pause, float start,
                   std::vector<Step> steps);
    // Downloads `tag` behind the bar; a failure is logged as "<tag> Failed" and the boot goes on.
    Task<> LoadAssets(Package* package, std::string tag, float end);
    Task<> StartScene(std::string sceneName, float end);
    // Asks the host for the scene again; none, after the failure is handled, when that fails.
    std::optional<GetSceneInfoResult> AskScene();
    // Logs why the boot cannot go on and asks the host to close the module.
    static void GiveUp(const std::string& why);

    Platform::Element* Find(const std::string& name) const;

    std::string _loadbarName = "loadbar";
    std::string _textName = "text";
    float _progress = 0;
    bool _downloading = false;
};

}  // namespace Ulvane
