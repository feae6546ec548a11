#pragma once
#include "live/BeautyData.h"
#include "live/BeautyType.h"

#include <string>

namespace Ulvane {
namespace Platform {
class IChannelEngine;
class Preferences;
}  // namespace Platform

// The owner's beauty settings: switches the engine's beauty extension ("FaceBeauty" /
// "BeautyEffect") on and off, sets its face, reshape and filter values as JSON properties, and
// keeps the chosen values in the preferences ("beauty_{kind}_{type}", "beauty_filter") for the
// next broadcast. Made with the live scene, before the engine exists; the video manager hands
// the engine over. Without an engine the property calls only log. Main thread only.
class LivebroadcastBeautyManager {
public:
    static constexpr const char* Provider = "FaceBeauty";
    static constexpr const char* Extension = "BeautyEffect";

    // `preferences` null: the engine's store. Becomes `Instance()` until destroyed.
    explicit LivebroadcastBeautyManager(Platform::Preferences* preferences = nullptr);
    ~LivebroadcastBeautyManager();
    LivebroadcastBeautyManager(const LivebroadcastBeautyManager&) = delete;
    LivebroadcastBeautyManager& operator=(const LivebroadcastBeautyManager&) = delete;

    static LivebroadcastBeautyManager* Instance() { return _instance; }

    // Held, not owned; null forgets it.
    void UpdateRtcEngin(Platform::IChannelEngine* rtcEngine) { _rtcEngine = rtcEngine; }

    // Extension on, rendering on, camera preview started.
    void EnableHtEffect();
    void OpenHtEffect(bool enable);
    void HtSetFace(int type, int value);
    void HtSetReshape(int type, int value);
    // Stores the filter's name once the extension took it.
    void HtSetFilter(const TypeData& data);
    // Face: applied and stored; Reshape: applied and stored; other kinds: applied as a face
    // value, not stored. Stored whatever the extension answered.
    void UpdateBeautyArgument(BeautyType type, const TypeData& data, int val);
    void SaveBeautyArgument(BeautyType bigtype, const TypeData& data, int val);
    void SaveBeautyFilterArgument(const TypeData& data);
    // The stored text, else the kind's default ("" for the filter kind).
    std::string GetBeautyArgument(BeautyType bigtype, int type) const;
    std::string GetBeautyFilterArgument() const;
    // Deletes every key of the preferences the values are kept in (the settings screen's reset).
    void DeleteAllPreferences();
    // Extension off and its buffers released.
    void ClearHtEffect();

    static std::string Key(BeautyType bigtype, int type);

private:
    // Answers the engine's result, or -1 when there is no engine.
    int SetProperty(const char* key, const std::string& json);
    Platform::Preferences& Prefs() const;

    Platform::IChannelEngine* _rtcEngine = nullptr;
    Platform::Preferences* _preferences;
    static inline LivebroadcastBeautyManager* _instance = nullptr;
};

}  // namespace Ulvane
