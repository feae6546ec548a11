/*
 * Writes messages to a coloured standard-error logger and hands them to registered listeners.
 * Write and the Exception overloads log to the console first, then call Notify, which counts
 * errors and calls the listeners on the logging thread. The console level filters the first step
 * alone, so listeners and the error count also see what the console drops. One LogState, built on
 * first use, holds the logger, the listener map and the counter.
 */
#include "platform/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace Ulvane::Platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    std::atomic<int> errors = 0;
    std::shared_ptr<spdlog::logger> console;

    LogState() {
        console = spdlog::stderr_color_mt("ulvane");
        console->set_pattern("%H:%M:%S.%e %^%L%$ %v");
        console->set_level(spdlog::level::info);
        if (const char* level = std::getenv("ULVANE_LOG")) {
            console->set_level(spdlog::level::from_str(level));
        }
    }
};

LogState& State() {
    static LogState state;
    return state;
}

thread_local bool insideListener = false;

void Notify(LogLevel level, std::string_view message) {
    auto& state = State();
    if (level >= LogLevel::Error) {
        ++state.errors;
    }
    // The flag is per thread: a message logged from inside a listener still reaches the console
    // and the error count, but stops here instead of recursing.
    if (insideListener) {
        return;
    }
    std::map<int, Log::Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        // Copied so that the callbacks run without the mutex; a listener may then add or remove
        // listeners without deadlock, with effect from the next message.
        listeners = state.listeners;
    }
    insideListener = true;
    for (const auto& [id, listener] : listeners) {
        listener(level, message);
    }
    insideListener = false;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
        case LogLevel::Exception:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

std::string SimpleTypeName(const char* mangled) {
    int status = 0;
    // `__cxa_demangle` returns a buffer from malloc, hence `std::free`; if it fails, the mangled
    // name is used as it is. `Ulvane::Platform::Log` ends up as `Log`.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (const auto scope = name.rfind("::"); scope != std::string::npos) {
        name = name.substr(scope + 2);
    }
    return name;
}

void Log::Write(LogLevel level, std::string_view message) {
    // The message is passed as an argument, so braces in it are not read as a format.
    State().console->log(ToSpdlog(level), "{}", message);
    Notify(level, message);
}

void Log::Exception(const std::exception& error, std::string_view where) {
    // `typeid` on a reference to a polymorphic type gives the thrown object's own type, not
    // `std::exception`.
    const auto message = fmt::format("{}: {}", SimpleTypeName(typeid(error).name()), error.what());
    State().console->log(spdlog::level::err, "{}: {}", where, message);
    Notify(LogLevel::Exception, message);
}

void Log::Exception(const std::exception_ptr& error, std::string_view where) {
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Exception(exception, where);
    } catch (...) {
        // The type can be asked for only inside a handler; a thrown `int` gives `int: `, as it
        // carries no text.
        const auto* type = abi::__cxa_current_exception_type();
        const auto message = fmt::format("{}: ", type != nullptr ? SimpleTypeName(type->name()) : "unknown");
        State().console->log(spdlog::level::err, "{}: {}", where, message);
        Notify(LogLevel::Exception, message);
    }
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
    State().console->set_level(ToSpdlog(level));
}

void Log::SetConsoleOff() {
    State().console->set_level(spdlog::level::off);
}

int Log::ErrorCount() {
    return State().errors.load();
}

}  // namespace Ulvane::Platform
