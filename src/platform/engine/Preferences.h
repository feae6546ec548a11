#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Ulvane::Platform {

// A small key-value store of ints, floats and texts, kept in one JSON file that is read at
// start and replaced atomically on `Save`. A key holds one value; setting it with another
// type replaces it, and reading it as another type gives the fallback. Main thread only.
class Preferences {
public:
    // Reads `path` when it exists. An empty path keeps the values in memory only. A file
    // that cannot be read or parsed is logged as an error and left alone until a save.
    explicit Preferences(std::string path = {});

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    bool HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

    void SetInt(std::string key, int value);
    void SetFloat(std::string key, float value);
    void SetString(std::string key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values when they changed since the last save. On failure logs an error,
    // keeps the earlier file intact and the values unsaved, and returns false.
    bool Save();
    bool HasUnsavedChanges() const { return _dirty; }

private:
    using Value = std::variant<int, float, std::string>;
    template <typename T>
    void Set(std::string key, T value);

    std::string _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};

}  // namespace Ulvane::Platform
