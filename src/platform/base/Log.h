#pragma once
#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// `Exception` is a caught exception object: an error that keeps its type.
enum class LogLevel { Debug, Info, Warning, Error, Exception };

// The one log of the process. Messages go to standard error and to every listener
// (the crash reporter, the driver's error count, the test guard). Format strings are
// checked at compile time, so user text can only ever be an argument.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);

    // A failure caught where the program goes on: standard error reads "<where>: <Type>: <what>",
    // listeners get "<Type>: <what>" at `Exception`, with the type's name without its scope.
    // Counts as an error.
    static void Exception(const std::exception& error, std::string_view where);
    static void Exception(const std::exception_ptr& error, std::string_view where);

    // Listeners run on the thread that logs, under no lock of the caller's. A listener that
    // logs again is not called back for its own message.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Messages below this level are dropped before they reach standard error (listeners
    // still see them). Info by default; ULVANE_LOG=debug|info|warning|error overrides.
    static void SetConsoleLevel(LogLevel level);
    // Drops every message, errors too, before standard error until the next `SetConsoleLevel`.
    static void SetConsoleOff();

    static int ErrorCount();
};

// A type's name as `typeid(...).name()` gives it, demangled and without its scope.
std::string SimpleTypeName(const char* mangled);

}  // namespace Ulvane::Platform
