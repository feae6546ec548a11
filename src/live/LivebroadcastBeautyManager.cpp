/*
 * Sends beauty values to the engine's extension as small JSON texts and keeps the chosen ones as
 * strings in the preferences. `UpdateBeautyArgument` applies a value and saves it under `Key`;
 * `GetBeautyArgument` reads the same key and falls back to `DefaultOf`. Property calls go through
 * `SetProperty`, which needs an engine from `UpdateRtcEngin` first. `EnableHtEffect` does not send
 * the saved values, so the caller has to apply them itself.
 */
#include "live/LivebroadcastBeautyManager.h"

#include "platform/base/Log.h"
#include "platform/channel/IChannelEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

#include <nlohmann/json.hpp>

namespace Ulvane {
namespace {

using Platform::Log;

// The same number means different things under Face and Reshape, so the kind is chosen first.
// Defaults are text because stored values are: with nothing saved, `HTBeautyClearSmoothing` reads
// as "80", and a type without a case reads as "0".
std::string DefaultOf(BeautyType bigtype, int type) {
    if (bigtype == BeautyType::Face) {
        switch (static_cast<FACE_ENUM>(type)) {
            case FACE_ENUM::HTBeautySkinWhitening:
            case FACE_ENUM::HTBeautyDarkCircleLessening:
                return "70";
            case FACE_ENUM::HTBeautyClearSmoothing:
                return "80";
            case FACE_ENUM::HTBeautySkinRosiness:
                return "10";
            case FACE_ENUM::HTBeautyImageSharpness:
                return "5";
            default:
                return "0";
        }
    }
    if (bigtype == BeautyType::Reshape) {
        switch (static_cast<TYPE_ENUM>(type)) {
            case TYPE_ENUM::HTReshapeEyeEnlarging:
                return "60";
            case TYPE_ENUM::HTReshapeCheekThinning:
                return "30";
            case TYPE_ENUM::HTReshapeCheekVShaping:
            case TYPE_ENUM::HTReshapeTempleEnlarging:
                return "50";
            case TYPE_ENUM::HTReshapeNoseThinning:
                return "40";
            default:
                return "0";
        }
    }
    return "";
}

}  // namespace

// The manager made last becomes the instance.
LivebroadcastBeautyManager::LivebroadcastBeautyManager(Platform::Preferences* preferences) : _preferences(preferences) {
    _instance = this;
}

LivebroadcastBeautyManager::~LivebroadcastBeautyManager() {
    // An older manager going away must not unregister a newer one.
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Without a store of its own, the engine's is looked up at each use, so an engine must be current
// by then, not at construction.
Platform::Preferences& LivebroadcastBeautyManager::Prefs() const {
    return _preferences != nullptr ? *_preferences : Platform::Engine::Current().GetPreferences();
}

// The type's number is part of the stored key, so renumbering the enums would attach saved values
// to other settings.
std::string LivebroadcastBeautyManager::Key(BeautyType bigtype, int type) {
    return fmt::format("beauty_{}_{}", BeautyTypeName(bigtype), type);
}

int LivebroadcastBeautyManager::SetProperty(const char* key, const std::string& json) {
    if (_rtcEngine == nullptr) {
        Log::Warning("beauty: no engine for {}", key);
        return -1;
    }
    return _rtcEngine->SetExtensionProperty(Provider, Extension, key, json);
}

void LivebroadcastBeautyManager::EnableHtEffect() {
    if (_rtcEngine == nullptr) {
        Log::Warning("beauty: no engine to enable the extension on");
        return;
    }
    // The extension is enabled before the first property is sent to it, and the preview starts
    // last, with rendering already requested.
    _rtcEngine->EnableExtension(Provider, Extension, true);
    OpenHtEffect(true);
    _rtcEngine->StartPreview();
}

void LivebroadcastBeautyManager::OpenHtEffect(bool enable) {
    // Members in the order the extension expects them.
    const auto json = nlohmann::ordered_json{{"enable", enable}}.dump();
    Log::Info("开启/关闭美颜结果 {}", SetProperty("htSetRenderEnable", json));
}

// Type 2 with value 70 is sent as {"type":2,"value":70}. The result is only logged, so callers do
// not learn of a refusal.
void LivebroadcastBeautyManager::HtSetFace(int type, int value) {
    const auto json = nlohmann::ordered_json{{"type", type}, {"value", value}}.dump();
    Log::Info("调整美颜type:{} value: {} 结果：{}", type, value, SetProperty("htSetBeauty", json));
}

void LivebroadcastBeautyManager::HtSetReshape(int type, int value) {
    const auto json = nlohmann::ordered_json{{"type", type}, {"value", value}}.dump();
    Log::Info("调整美型type:{} value: {} 结果：{}", type, value, SetProperty("htSetReshape", json));
}

// Uses `ordered_json` because plain `nlohmann::json` sorts its members and would write "name"
// before "type". An absent name is sent as empty text.
void LivebroadcastBeautyManager::HtSetFilter(const TypeData& data) {
    const auto name = data.name.value_or("");
    int result = -1;
    try {
        // A name that is not UTF-8 cannot be written as JSON; it reaches nobody.
        const auto json = nlohmann::ordered_json{{"type", data.type}, {"name", name}}.dump();
        result = SetProperty("htSetFilter", json);
    } catch (const std::exception& error) {
        Log::Error("调整滤镜 {}", error.what());
        return;
    }
    Log::Info("调整滤镜type:{} name: {} 结果：{}", data.type, name, result);
    // Only 0 counts as taken. Without an engine the result is -1, so the filter saved earlier
    // stays.
    if (result == 0) {
        SaveBeautyFilterArgument(data);
    }
}

void LivebroadcastBeautyManager::UpdateBeautyArgument(BeautyType type, const TypeData& data, int val) {
    switch (type) {
        case BeautyType::Face:
            HtSetFace(data.type, val);
            SaveBeautyArgument(BeautyType::Face, data, val);
            break;
        case BeautyType::Reshape:
            HtSetReshape(data.type, val);
            SaveBeautyArgument(BeautyType::Reshape, data, val);
            break;
        // Any other kind, the filter kind included, ends up here.
        default:
            HtSetFace(data.type, val);
            break;
    }
}

// Saves at each call, so a chosen value does not depend on a later save. It does not touch the
// engine.
void LivebroadcastBeautyManager::SaveBeautyArgument(BeautyType bigtype, const TypeData& data, int val) {
    Prefs().SetString(Key(bigtype, data.type), std::to_string(val));
    Prefs().Save();
}

// Sends nothing to the engine: the picture keeps its present values, while later reads of face and
// reshape values give the defaults.
void LivebroadcastBeautyManager::DeleteAllPreferences() {
    Prefs().DeleteAll();
    Prefs().Save();
}

void LivebroadcastBeautyManager::SaveBeautyFilterArgument(const TypeData& data) {
    Prefs().SetString("beauty_filter", data.name.value_or(""));
    Prefs().Save();
}

// Only empty text counts as unset. A saved "0" is kept, so whitening turned down to 0 does not
// jump back to its default "70".
std::string LivebroadcastBeautyManager::GetBeautyArgument(BeautyType bigtype, int type) const {
    auto stored = Prefs().GetString(Key(bigtype, type));
    return stored.empty() ? DefaultOf(bigtype, type) : stored;
}

std::string LivebroadcastBeautyManager::GetBeautyFilterArgument() const {
    return Prefs().GetString("beauty_filter");
}

// The engine pointer is kept, so `EnableHtEffect` can be called again afterwards. The release is
// sent after the extension is switched off.
void LivebroadcastBeautyManager::ClearHtEffect() {
    if (_rtcEngine == nullptr) {
        return;
    }
    _rtcEngine->EnableExtension(Provider, Extension, false);
    // "enbale" is the member the extension reads.
    const auto json = nlohmann::ordered_json{{"enbale", false}}.dump();
    Log::Info("释放美颜结果: {}", SetProperty("htReleaseBufferRenderer", json));
}

}  // namespace Ulvane
