#include "foundation/Package.h"

#include "platform/assets/AssetPackage.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneObject.h"

namespace Ulvane {

Package::Package(Platform::HttpClient& client, std::string name, const std::filesystem::path& storeRoot,
                 AssetsMode mode)
    : _name(std::move(name)), _mode(mode) {
    _package = std::make_unique<Platform::AssetPackage>(
        client,
        Platform::AssetPackageOptions{.name = _name,
                                      .storeRoot = storeRoot,
                                      .offline = mode != AssetsMode::Host,
                                      .manifestTimeoutSeconds = 60,
                                      .download = {.parallelFiles = 10, .retries = 3, .fileTimeoutSeconds = 60}});
}

Package::~Package() = default;

std::optional<Future<void>> Package::InitializeAsync(std::string host) {
    Platform::Log::Info("package {}: content address {}", _name, host);
    if (_initialized) {
        return std::nullopt;
    }
    _initialized = true;
    Completion<void> done;
    _lifetime.Start(Initialize(done, std::move(host)));
    return done.GetFuture();
}

Task<> Package::Initialize(Completion<void> done, std::string host) {
    try {
        co_await _package->Initialize(std::move(host));
        done.SetValue();
    } catch (const std::exception& error) {
        Platform::Log::Warning("package {} could not be initialised: {}", _name, error.what());
        done.SetException(std::current_exception());
    }
}

std::unique_ptr<AssetsPackageDownloadOperation> Package::DownloadAsync(std::string tag) {
    return std::make_unique<AssetsPackageDownloadOperation>(*_package, std::move(tag), _mode);
}

Task<Platform::Ref<Platform::SceneObject>> Package::InstantiateSceneObjectTask(std::string location) {
    const auto asset = co_await LoadAssetAsyncTask<std::string>(std::move(location));
    co_return Platform::Ref<Platform::SceneObject>(asset.InstantiateSync(nullptr));
}

std::shared_ptr<Detail::AssetState> Package::NewState(std::string_view location) {
    auto state = std::make_shared<Detail::AssetState>();
    state->address = std::string(location);
    return state;
}

std::shared_ptr<Detail::AssetState> Package::ReadNow(std::string_view location) const {
    auto state = NewState(location);
    try {
        state->bytes = _package->Load(location);
    } catch (...) {
        state->error = std::current_exception();
    }
    return state;
}

Future<std::string> Package::ReadAsync(std::string_view location) const {
    return _package->LoadAsync(location);
}

void Package::ReadLater(const std::shared_ptr<Detail::AssetState>& state,
                        std::function<void(const std::shared_ptr<Detail::AssetState>&)> then) const {
    const auto future = _package->LoadAsync(state->address);
    future.OnReady([future, state, then = std::move(then)] {
        try {
            state->bytes = future.Get();
        } catch (...) {
            state->error = std::current_exception();
        }
        then(state);
    });
}

void Package::Complete(Detail::AssetState& state) {
    state.done = true;
    // A callback may add others, or drop the last handle: walk a copy.
    const auto callbacks = std::exchange(state.completed, {});
    for (const auto& callback : callbacks) {
        callback();
    }
}

}  // namespace Ulvane
