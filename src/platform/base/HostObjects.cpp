/*
 * Keeps a process-wide registry, under one mutex, of the objects the host and the module offer
 * each other. Calls on a static member run directly on the calling thread, while calls to a
 * receiver are checked there and then posted to the main scheduler. Method tables are shared and
 * immutable, so code takes a pointer under the lock and calls through it after the lock is
 * released.
 */
#include "platform/base/HostObjects.h"

#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"

#include <fmt/format.h>

#include <mutex>

namespace Ulvane::Platform {
namespace {

using MethodsPointer = std::shared_ptr<const HostObjects::Methods>;

struct Registry {
    std::mutex mutex;
    // Class name, then member name, to its methods. `std::less<>` lets a `string_view` be looked
    // up without building a string.
    std::map<std::string, std::map<std::string, MethodsPointer, std::less<>>, std::less<>> classes;
    std::map<std::string, MethodsPointer, std::less<>> receivers;
    std::function<void()> attach;
    std::function<void()> detach;
};

// Built on first use, which C++ makes thread-safe, so registering during static initialization
// works too.
Registry& Get() {
    static Registry registry;
    return registry;
}

}  // namespace

std::string HostObjects::Object::Call(std::string_view method, const std::vector<std::string>& arguments) const {
    if (!_methods) {
        throw Error(fmt::format("host object is empty; cannot call '{}'", method));
    }
    const auto found = _methods->find(method);
    if (found == _methods->end()) {
        throw Error(fmt::format("host object '{}' has no method '{}'", _name, method));
    }
    return found->second(arguments);
}

void HostObjects::RegisterStatic(std::string className, std::string member, Methods methods) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    // Puts a new table in place instead of changing the old one, so an `Object` found earlier goes
    // on calling the methods it was found with.
    registry.classes[std::move(className)][std::move(member)] = std::make_shared<const Methods>(std::move(methods));
}

void HostObjects::UnregisterClass(std::string_view className) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    if (const auto found = registry.classes.find(className); found != registry.classes.end()) {
        registry.classes.erase(found);
    }
}

HostObjects::Object HostObjects::FindStatic(std::string_view className, std::string_view member) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    const auto type = registry.classes.find(className);
    if (type == registry.classes.end()) {
        throw Error(fmt::format("no host class '{}' is registered", className));
    }
    const auto object = type->second.find(member);
    if (object == type->second.end()) {
        throw Error(fmt::format("host class '{}' has no static member '{}'", className, member));
    }
    return Object(fmt::format("{}.{}", className, member), object->second);
}

void HostObjects::RegisterReceiver(std::string objectName, Methods methods) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    registry.receivers[std::move(objectName)] = std::make_shared<const Methods>(std::move(methods));
}

void HostObjects::UnregisterReceiver(std::string_view objectName) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    if (const auto found = registry.receivers.find(objectName); found != registry.receivers.end()) {
        registry.receivers.erase(found);
    }
}

void HostObjects::SendToReceiver(std::string_view objectName, std::string_view method, std::string argument) {
    // Holds the table beyond the locked block, so it stays alive even if the receiver is
    // unregistered meanwhile.
    MethodsPointer methods;
    {
        auto& registry = Get();
        std::lock_guard lock(registry.mutex);
        const auto found = registry.receivers.find(objectName);
        if (found == registry.receivers.end()) {
            throw Error(fmt::format("no receiver object '{}' is registered", objectName));
        }
        methods = found->second;
    }
    // Checked before posting, so that the caller gets the error itself; inside the posted step it
    // could only be logged.
    if (methods->find(method) == methods->end()) {
        throw Error(fmt::format("receiver object '{}' has no method '{}'", objectName, method));
    }
    Object object{std::string(objectName), std::move(methods)};
    // The step owns its object, method name and argument, because the caller's views may be gone
    // when it runs. Replacing or removing the receiver after this point does not affect the queued
    // call.
    MainScheduler::Instance().Post(
        [object = std::move(object), method = std::string(method), argument = std::move(argument)] {
            try {
                object.Call(method, {argument});
            } catch (...) {
                // Logged as the exception it is, so that the crash reporter sends its type. The
                // argument is not logged: it may carry an account's answer.
                Log::Exception(std::current_exception(), fmt::format("{}.{} failed", object.Name(), method));
            }
        });
}

void HostObjects::SetThreadHooks(std::function<void()> attach, std::function<void()> detach) {
    auto& registry = Get();
    std::lock_guard lock(registry.mutex);
    registry.attach = std::move(attach);
    registry.detach = std::move(detach);
}

// Copies both hooks under one lock, so the detach that runs later belongs to the attach used here
// even if `SetThreadHooks` is called in between. On the main thread `_detach` stays empty and the
// destructor does nothing.
HostObjects::ThreadScope::ThreadScope() {
    if (MainScheduler::Instance().IsMainThread()) {
        return;
    }
    std::function<void()> attach;
    {
        auto& registry = Get();
        std::lock_guard lock(registry.mutex);
        attach = registry.attach;
        _detach = registry.detach;
    }
    // Runs after the lock is released: the mutex is not recursive, so a hook that used the
    // registry would otherwise deadlock.
    if (attach) {
        attach();
    }
}

HostObjects::ThreadScope::~ThreadScope() {
    if (_detach) {
        _detach();
    }
}

}  // namespace Ulvane::Platform
