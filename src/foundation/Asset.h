#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {

namespace Platform {
class SceneObject;
}

namespace Detail {
// What every copy of one asset handle shares. Main thread only.
struct AssetState {
    std::string address;
    bool done = false;
    std::string bytes;             // the file as read; dropped by Release
    std::shared_ptr<void> object;  // the typed asset, set by the typed handles
    std::exception_ptr error;      // why loading failed
    std::vector<std::function<void()>> completed;
};
}  // namespace Detail

// A loaded asset of a package: the file of one address. Copies share one handle, which
// whoever loaded it releases when done. Main thread only.
class Asset {
public:
    explicit Asset(std::shared_ptr<Detail::AssetState> state) : _state(std::move(state)) {}

    const std::string& Address() const { return _state->address; }
    // The handle finished and holds its asset (false while loading, after a failure and after `Release`).
    bool Success() const { return _state->done && !_state->error && _state->object != nullptr; }
    // Why the load failed; "" when it did not.
    std::string Error() const;
    // The file's bytes; throws `AssetException` unless `Success()`.
    const std::string& AssetEngineObject() const;
    // Drops the loaded data; later reads fail.
    void Release();

    // Builds the asset, an object template, as a new scene object under `parent` (nullptr: a
    // root of the active scene). Throws `AssetException` unless loaded, `TemplateError` for a
    // broken template.
    Platform::SceneObject& InstantiateSync(Platform::SceneObject* parent) const;

protected:
    void Check() const;

    std::shared_ptr<Detail::AssetState> _state;
};

}  // namespace Ulvane
