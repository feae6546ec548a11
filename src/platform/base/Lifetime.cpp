/*
 * Runs root coroutines on behalf of an owner and ends them with it. StartRoot wraps a task in a
 * Root, lists it in the shared State and resumes it; at the frame's final suspension Finished logs
 * an uncaught error and posts the Root's removal. EndAll, reached from the destructor and from
 * Clear, cancels what is left. Roots point back to State weakly, so a posted removal does nothing
 * once the State is gone.
 */
#include "platform/base/Lifetime.h"

#include "platform/base/Log.h"

namespace Ulvane::Platform {

struct Lifetime::Root final : Detail::RootHooks {
    Task<>::Handle handle;
    std::shared_ptr<void> holder;
    std::shared_ptr<Detail::CancelState> cancel = std::make_shared<Detail::CancelState>();
    std::weak_ptr<State> owner;

    void Finished(std::exception_ptr error) noexcept override;

    ~Root() override {
        // This body runs before the members are destroyed, so the frame goes while `holder` still
        // keeps the callable whose captures it may use.
        if (handle) {
            handle.destroy();
        }
    }
};

struct Lifetime::State {
    std::list<std::unique_ptr<Root>> roots;
    std::vector<std::shared_ptr<void>> resources;

    void Remove(Root* root) {
        roots.remove_if([root](const auto& entry) { return entry.get() == root; });
    }

    // A frame that is executing right now cannot be destroyed under its own feet: it is
    // cancelled at once and freed by the scheduler once it has returned.
    void EndAll() {
        auto ending = std::move(roots);
        roots.clear();
        for (auto& root : ending) {
            root->cancel->cancelled = true;
            if (root->cancel->running > 0) {
                MainScheduler::Instance().Post([orphan = std::shared_ptr<Root>(std::move(root))] {});
            }
        }
        ending.clear();
        auto dropped = std::move(resources);
        resources.clear();
    }
};

void Lifetime::Root::Finished(std::exception_ptr error) noexcept {
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            Log::Exception(exception, "Unhandled exception in a task");
        } catch (...) {
            Log::Error("Unhandled exception in a task");
        }
    }
    // The frame sits at its final suspension; free it once the resumer has returned.
    MainScheduler::Instance().Post([owner = owner, self = this] {
        // `self` is compared by address and not dereferenced, so a Root that EndAll has already
        // taken is simply not found.
        if (auto state = owner.lock()) {
            state->Remove(self);
        }
    });
}

Lifetime::Lifetime() : _state(std::make_shared<State>()), _token(std::make_shared<int>(0)) {}

Lifetime::~Lifetime() {
    _state->EndAll();
}

void Lifetime::StartRoot(Task<> task, std::shared_ptr<void> holder) {
    auto root = std::make_unique<Root>();
    root->handle = task.Release();
    if (!root->handle) {
        return;
    }
    root->holder = std::move(holder);
    root->owner = _state;
    auto& promise = root->handle.promise();
    promise.root = root.get();
    promise.cancel = root->cancel;
    // Copied out because `root` is moved into the list before the resume; listing it first lets a
    // Clear made during the task's first stretch find it.
    auto handle = root->handle;
    auto cancel = root->cancel;
    _state->roots.push_back(std::move(root));
    Detail::ResumeIfLive(handle, cancel);
}

void Lifetime::Keep(std::shared_ptr<void> resource) {
    _state->resources.push_back(std::move(resource));
}

void Lifetime::Keep(Timer timer) {
    Keep(std::make_shared<Timer>(std::move(timer)));
}

void Lifetime::Clear() {
    _state->EndAll();
    // Replacing the token expires the weak ones handed out so far, so callbacks bound earlier stay
    // silent.
    _token = std::make_shared<int>(0);
}

std::size_t Lifetime::RunningTasks() const {
    std::size_t count = 0;
    for (const auto& root : _state->roots) {
        count += root->handle && !root->handle.done() ? 1 : 0;
    }
    return count;
}

Lifetime& ApplicationLifetime() {
    static auto* lifetime = new Lifetime();  // never destroyed: work may still run at exit
    return *lifetime;
}

}  // namespace Ulvane::Platform
