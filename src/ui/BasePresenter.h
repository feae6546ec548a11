#pragma once
#include "foundation/Async.h"
#include "foundation/Model.h"
#include "foundation/NetworkManager.h"
#include "platform/base/ThreadPool.h"
#include "ui/DataEvent.h"

#include <concepts>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Ulvane {

// The state and work of one screen, published through observables that its view controller
// observes; a presenter holds no screen and touches no view. Presenters are made with
// `std::make_shared` and held by their view controller: `MainScope` and `PoolTask` keep the
// presenter alive to their end, so that a purchase or a report finishes after its screen has
// closed. A presenter's state belongs to the main thread; it is destroyed there.
class BasePresenter : public std::enable_shared_from_this<BasePresenter> {
public:
    using ArgumentsDictionary = std::map<std::string, PlainValue>;

    explicit BasePresenter(std::optional<ArgumentsDictionary> argumentsDict = std::nullopt)
        : _argumentsDict(std::move(argumentsDict)) {}
    BasePresenter(const BasePresenter&) = delete;
    BasePresenter& operator=(const BasePresenter&) = delete;
    virtual ~BasePresenter() = default;

    // True asks the bound view controller to show its loading overlay, false to hide it; every
    // post arrives, in order, on the main thread.
    DataEvent<bool> ShowLoadingEvent{false};

    // The arguments in dictionary form, when the presenter was made with arguments.
    const std::optional<ArgumentsDictionary>& ArgumentsDict() const { return _argumentsDict; }

    // Runs `action` (a callable returning `Task<>`, or a plain one) on the main thread with the
    // next `RunPending`, never inside this call. The task belongs to the application: it keeps
    // `action` and this presenter alive until it ends, and its waits resume on the main
    // thread. The future is ready once `action` has ended. Any thread.
    template <typename Function>
    Future<void> MainScope(Function action);

    // Runs `action()` on the thread pool; its result comes back through the future. The work
    // keeps this presenter alive and lets it go on the main thread; it must touch no module
    // state. Any thread.
    template <typename Function>
    auto PoolTask(Function action) -> Future<std::invoke_result_t<Function&>>;

    // Ask for the loading overlay and withdraw it, through `ShowLoadingEvent`. Any thread.
    void ShowLoadingView() { ShowLoadingEvent.Post(true); }
    void HideLoadingView() { ShowLoadingEvent.Post(false); }

    // Shows the overlay now and withdraws it when dropped, also when the task holding it ends
    // early. Main thread.
    class [[nodiscard]] LoadingScope {
    public:
        explicit LoadingScope(std::weak_ptr<BasePresenter> presenter) : _presenter(std::move(presenter)) {}
        LoadingScope(LoadingScope&& other) noexcept : _presenter(std::exchange(other._presenter, {})) {}
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;
        LoadingScope& operator=(LoadingScope&&) = delete;
        ~LoadingScope() {
            if (const auto presenter = _presenter.lock()) {
                presenter->HideLoadingView();
            }
        }

    private:
        std::weak_ptr<BasePresenter> _presenter;
    };
    LoadingScope ScopedLoadingView() {
        ShowLoadingView();
        return LoadingScope(weak_from_this());
    }

    // A short toast on the main thread, through the installed `ToastDelegate`; an empty text or
    // a null failure shows nothing. Any thread.
    void ShowToast(std::string message);
    void ShowToast(std::exception_ptr error);

    // Sends `request` through the network manager; the answer is read as `T`. Main thread.
    template <Record T, std::derived_from<HttpRequest> R>
    static Task<NetworkManager::SendResult<T>> Send(R request) {
        return NetworkManager::Instance().SendAsync<T>(std::move(request));
    }

private:
    std::optional<ArgumentsDictionary> _argumentsDict;
};

template <typename Function>
Future<void> BasePresenter::MainScope(Function action) {
    Completion<void> completion;
    auto future = completion.GetFuture();
    auto run = [self = shared_from_this(), action = std::move(action), completion]() mutable -> Task<> {
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Function&>>) {
                action();
            } else {
                co_await action();
            }
        } catch (...) {
            completion.SetException(std::current_exception());
            throw;
        }
        completion.SetValue();
        co_return;
    };
    Platform::MainScheduler::Instance().Post(
        [run = std::move(run)]() mutable { ApplicationLifetime().Start(std::move(run)); });
    return future;
}

template <typename Function>
auto BasePresenter::PoolTask(Function action) -> Future<std::invoke_result_t<Function&>> {
    return Platform::ThreadPool::Instance().Run([self = shared_from_this(), action = std::move(action)]() mutable {
        // The last reference may be this one: hand it to the main thread to drop.
        struct Release {
            std::shared_ptr<BasePresenter>& self;
            ~Release() {
                Platform::MainScheduler::Instance().Post([last = std::move(self)] {});
            }
        } release{self};
        return action();
    });
}

}  // namespace Ulvane
