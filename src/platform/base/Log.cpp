#include "platform/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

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

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    state.console->log(ToSpdlog(level), "{}", message);
    if (level == LogLevel::Error) {
        ++state.errors;
    }
    if (insideListener) {
        return;
    }
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        listeners = state.listeners;
    }
    insideListener = true;
    for (const auto& [id, listener] : listeners) {
        listener(level, message);
    }
    insideListener = false;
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

int Log::ErrorCount() {
    return State().errors.load();
}

}  // namespace Ulvane::Platform
