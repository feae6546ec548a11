#pragma once
#include "foundation/AssetReader.h"
#include "foundation/AssetsMode.h"
#include "foundation/AssetsPackageDownloadOperation.h"
#include "foundation/Async.h"
#include "foundation/AsyncAsset.h"

#include "platform/engine/Ref.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

namespace Platform {
class AssetPackage;
class HttpClient;
class SceneObject;
}  // namespace Platform

// One asset package: initialisation, download by tag, and loading of its assets by address.
// Made by `AssetsManager` at set-up and destroyed at unload; whatever it hands out (download
// operations, tasks) must end before that. In `Host` mode files come from the content
// network; in any other mode only from what the app ships in the store, and downloads
// succeed at once without a request. Main thread only.
class Package {
public:
    // `client` is not owned and must outlive the package. The files live in storeRoot / name.
    Package(Platform::HttpClient& client, std::string name, const std::filesystem::path& storeRoot, AssetsMode mode);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& PackageName() const { return _name; }
    AssetsMode Mode() const { return _mode; }

    // Initialises the package for the content address `host` (`AssetsPackageInfo`), once per
    // process: later calls, also after a failure, return none and change nothing. The future
    // completes on the main thread and throws `AssetException` when initialisation failed.
    std::optional<Future<void>> InitializeAsync(std::string host);

    // A new download of every file carrying `tag`; stepped by its caller.
    std::unique_ptr<AssetsPackageDownloadOperation> DownloadAsync(std::string tag);

    // Loads the asset at address `location` now. A missing or unreadable asset gives a handle
    // whose `Success()` is false.
    template <typename T>
    AssetOf<T> LoadAssetSync(std::string_view location) {
        auto state = ReadNow(location);
        Finish<T>(state);
        return AssetOf<T>(std::move(state));
    }
    // Starts loading in the background (read on the thread pool, converted on the main thread).
    template <typename T>
    AsyncAsset<T> LoadAssetAsync(std::string_view location) {
        auto state = NewState(location);
        ReadLater(state, [](const std::shared_ptr<Detail::AssetState>& loaded) { Finish<T>(loaded); });
        return AsyncAsset<T>(std::move(state));
    }
    // The same; `callback` gets the handle once it has finished, succeeded or not.
    template <typename T>
    void LoadAssetAsync(std::string_view location, std::function<void(AssetOf<T>)> callback) {
        LoadAssetAsync<T>(location).AddCompleted(
            [callback = std::move(callback)](const AsyncAsset<T>& asset) { callback(asset); });
    }
    // The asset once loaded; the task fails with `AssetException` when it did not load.
    template <typename T>
    Task<AssetOf<T>> LoadAssetAsyncTask(std::string location) {
        auto state = NewState(location);
        try {
            state->bytes = co_await ReadAsync(location);
        } catch (...) {
            state->error = std::current_exception();
        }
        Finish<T>(state);
        if (state->error) {
            std::rethrow_exception(state->error);
        }
        co_return AssetOf<T>(std::move(state));
    }

    // Loads the object template at `location` and builds it as a new root of the active
    // scene. Fails with `AssetException` when it does not load, `TemplateError` when broken.
    Task<Platform::Ref<Platform::SceneObject>> InstantiateSceneObjectTask(std::string location);

    // The platform package underneath, for the boot scene's and tests' inspection.
    Platform::AssetPackage& Store() { return *_package; }

private:
    static std::shared_ptr<Detail::AssetState> NewState(std::string_view location);
    std::shared_ptr<Detail::AssetState> ReadNow(std::string_view location) const;
    void ReadLater(const std::shared_ptr<Detail::AssetState>& state,
                   std::function<void(const std::shared_ptr<Detail::AssetState>&)> then) const;
    Future<std::string> ReadAsync(std::string_view location) const;
    Task<> Initialize(Completion<void> done, std::string host);
    // Runs the completion callbacks, a snapshot, once.
    static void Complete(Detail::AssetState& state);

    // Converts the bytes read into a T and marks the handle done.
    template <typename T>
    static void Finish(const std::shared_ptr<Detail::AssetState>& state) {
        if (!state->error) {
            try {
                state->object = std::make_shared<T>(AssetReader<T>::Read(state->address, state->bytes));
            } catch (...) {
                state->error = std::current_exception();
                state->bytes = {};
            }
        }
        Complete(*state);
    }

    std::string _name;
    AssetsMode _mode;
    std::unique_ptr<Platform::AssetPackage> _package;
    bool _initialized = false;
    Lifetime _lifetime;  // last: its tasks end before the state they use
};

}  // namespace Ulvane
