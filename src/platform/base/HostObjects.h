#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

// The named objects through which the module and its host app call each other with text.
//
// Host to module: the host registers a class by name that holds named static members, each an
// object with named methods; the module looks one up by class and member name and calls its
// methods on the calling thread. Module to host: the module registers receiver objects by
// name; the host calls their methods from any thread, and each call is delivered on the main
// thread (`MainScheduler`), in the order the host made them. Registrations last until replaced
// or removed. Every function here may be called from any thread.
class HostObjects {
public:
    // A method takes its text arguments and returns text ("" for methods without a result).
    using Method = std::function<std::string(const std::vector<std::string>& arguments)>;
    using Methods = std::map<std::string, Method, std::less<>>;

    // A lookup or call that names a class, member, object or method nobody registered.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A looked-up object. It keeps the methods it was found with, so a later registration
    // does not change it.
    class Object {
    public:
        Object() = default;
        Object(std::string name, std::shared_ptr<const Methods> methods)
            : _name(std::move(name)), _methods(std::move(methods)) {}
        const std::string& Name() const { return _name; }
        // Calls `method` on this thread; throws `Error` when there is no such method, and
        // whatever the method throws.
        std::string Call(std::string_view method, const std::vector<std::string>& arguments) const;

    private:
        std::string _name;
        std::shared_ptr<const Methods> _methods;
    };

    // Host side: registers, or replaces, the static member `member` of the class `className`.
    static void RegisterStatic(std::string className, std::string member, Methods methods);
    // Removes a class with all its members; nothing happens when it is not registered.
    static void UnregisterClass(std::string_view className);
    // Module side: throws `Error` naming what is missing when the class or member is absent.
    static Object FindStatic(std::string_view className, std::string_view member);

    // Module side: registers, or replaces, the receiver `objectName`.
    static void RegisterReceiver(std::string objectName, Methods methods);
    static void UnregisterReceiver(std::string_view objectName);
    // Host side: queues a call of `method` on the receiver `objectName` with one text
    // argument, to run on the main thread. Throws `Error` at once when the receiver or the
    // method is missing. A failure inside the method is logged there as an exception.
    static void SendToReceiver(std::string_view objectName, std::string_view method, std::string argument);

    // A host whose runtime must know the threads that call into it sets these; the module
    // calls them around every call it makes from a thread other than the main thread.
    static void SetThreadHooks(std::function<void()> attach, std::function<void()> detach);
    // Attaches the calling thread for its lifetime unless it is the main thread.
    class ThreadScope {
    public:
        ThreadScope();
        ~ThreadScope();
        ThreadScope(const ThreadScope&) = delete;
        ThreadScope& operator=(const ThreadScope&) = delete;

    private:
        std::function<void()> _detach;
    };
};

}  // namespace Ulvane::Platform
