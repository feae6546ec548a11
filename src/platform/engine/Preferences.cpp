/*
 * Holds typed values in one map and maps them to three JSON sections on disk, where the section
 * and not the look of the number decides the type. The constructor fills the map directly, so
 * freshly read values do not count as changes. Setters and deletions mark the store dirty, and
 * Save writes only then, clearing the mark once the write has succeeded.
 */
#include "platform/engine/Preferences.h"

#include "platform/base/Log.h"
#include "platform/engine/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Ulvane::Platform {

// The file: {"ints": {"key": 1}, "floats": {"key": 0.5}, "strings": {"key": "text"}}.
Preferences::Preferences(std::string path) : _path(std::move(path)) {
    // A missing file is a normal first start and is not logged. One that cannot be opened yields
    // an empty text below, which the parser rejects, so it ends in the same catch as broken JSON.
    if (_path.empty() || !std::filesystem::exists(_path)) {
        return;
    }
    std::ifstream file(_path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    try {
        const auto document = nlohmann::json::parse(text.str());
        const auto section = [&](const char* name) {
            return document.contains(name) ? document.at(name) : nlohmann::json::object();
        };
        // Without this check a document such as [1] would pass as an empty store, since contains
        // is false for anything but an object.
        if (!document.is_object()) {
            throw std::runtime_error("not a JSON object");
        }
        // The section needs a named variable: items() only refers to the JSON value, and section
        // returns a temporary copy.
        const auto ints = section("ints");
        for (const auto& [key, value] : ints.items()) {
            _values[key] = value.get<int>();
        }
        const auto floats = section("floats");
        for (const auto& [key, value] : floats.items()) {
            _values[key] = value.get<float>();
        }
        // Sections are read in the order ints, floats, strings, so a key found in several keeps
        // the last: "volume" in ints and floats becomes a float.
        const auto strings = section("strings");
        for (const auto& [key, value] : strings.items()) {
            _values[key] = value.get<std::string>();
        }
    } catch (const std::exception& exception) {
        // One value of the wrong kind, such as a text under "ints", drops the entries already read
        // too, so the store is never half filled.
        _values.clear();
        Log::Error("The preferences file cannot be read: {}", exception.what());
    }
}

namespace {

// Gives null both for a missing key and for a value of another type, so the getters need one test
// for their fallback. After SetInt("volume", 1), GetFloat("volume", 0.5) returns 0.5, as nothing
// is converted.
template <typename T, typename Map>
const T* Find(const Map& values, std::string_view key) {
    const auto found = values.find(key);
    return found != values.end() ? std::get_if<T>(&found->second) : nullptr;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto* value = Find<int>(_values, key);
    return value != nullptr ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(_values, key);
    return value != nullptr ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    const auto* value = Find<std::string>(_values, key);
    return value != nullptr ? *value : fallback;
}

// Marks the store dirty even when the new value equals the old one.
template <typename T>
void Preferences::Set(std::string key, T value) {
    _values[std::move(key)] = std::move(value);
    _dirty = true;
}

void Preferences::SetInt(std::string key, int value) {
    Set(std::move(key), value);
}

void Preferences::SetFloat(std::string key, float value) {
    Set(std::move(key), value);
}

void Preferences::SetString(std::string key, std::string value) {
    Set(std::move(key), std::move(value));
}

void Preferences::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
        _dirty = true;
    }
}

void Preferences::DeleteAll() {
    // Must look at the map before it is cleared. Emptying an already empty store is no change, but
    // an earlier unsaved change stays marked.
    _dirty = _dirty || !_values.empty();
    _values.clear();
}

bool Preferences::Save() {
    // A store without a path reports success here but keeps its dirty mark.
    if (!_dirty || _path.empty()) {
        return true;
    }
    nlohmann::json document = {{"ints", nlohmann::json::object()},
                               {"floats", nlohmann::json::object()},
                               {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : _values) {
        std::visit(
            [&](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                const char* section = std::is_same_v<Held, int>     ? "ints"
                                      : std::is_same_v<Held, float> ? "floats"
                                                                    : "strings";
                document[section][key] = held;
            },
            value);
    }
    try {
        // The replace handler swaps invalid UTF-8 for the replacement character; the default one
        // would throw an exception that the catch below does not take.
        AtomicFile::Write(_path, document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::system_error& error) {
        Log::Error("The preferences were not saved: {}", error.what());
        return false;
    }
    _dirty = false;
    return true;
}

}  // namespace Ulvane::Platform
