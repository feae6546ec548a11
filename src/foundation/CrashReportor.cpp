/*
 * Two sources feed the reports: log lines, through a listener, and uncaught exceptions, through
 * the terminate handler. Either way the input is reduced to a name, a reason and a stack, and
 * `ReportException` passes these to the sink. A flag per thread is set for the length of that last
 * step, and the entry points check it, so logging or throwing inside the sink does not start
 * another report. `InitReportor` sets up the one process-wide instance; other instances listen to
 * the log but are not used by the terminate handler.
 */
#include "foundation/CrashReportor.h"

#include "foundation/BaseException.h"
#include "platform/base/AsciiLower.h"
#include "platform/base/Log.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>

namespace Ulvane {
namespace {

constexpr std::string_view UnhandledPrefix = "Unhandled Exception:";
constexpr std::string_view Whitespace = " \t\n\r\f\v";

std::atomic<bool> hasInit = false;
// Not deleted once made, so the terminate handler can use it however late it runs.
CrashReportor* processReporter = nullptr;
std::terminate_handler previousTerminate = nullptr;
// Set while a report is being made on this thread: whatever it logs or raises is not reported.
thread_local bool reporting = false;

// The destructor sets the flag to false and not to its former value, so scopes must not nest;
// `ReportException` checks the flag before it opens one.
struct ReportingScope {
    ReportingScope() { reporting = true; }
    ~ReportingScope() { reporting = false; }
    ReportingScope(const ReportingScope&) = delete;
    ReportingScope& operator=(const ReportingScope&) = delete;
};

bool IsSpace(char c) {
    return Whitespace.find(c) != std::string_view::npos;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(Whitespace);
    if (first == std::string_view::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(Whitespace);
    return std::string(text.substr(first, last - first + 1));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, since an empty text matches everywhere.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Position of `what` in `text` without regard to (ASCII) case.
std::size_t FindNoCase(std::string_view text, std::string_view what) {
    // The position is found in the lowered copy but used by callers on the original text, which
    // relies on lowering keeping the length.
    return Platform::AsciiLower(text).find(Platform::AsciiLower(what));
}

// A match at position 0 counts as not found, because callers cut the text there and need something
// in front of it.
bool FoundAfterFirst(std::size_t at) {
    return at != std::string::npos && at > 0;
}

// "(\S+):\s*(.*)" at the start of `text`: the name runs to the last colon of the first word.
std::optional<std::pair<std::string, std::string>> SplitTypeAndText(std::string_view text) {
    std::size_t wordEnd = 0;
    while (wordEnd < text.size() && !IsSpace(text[wordEnd])) {
        ++wordEnd;
    }
    // Taking the last colon keeps qualified names whole: "a::B: lost" gives "a::B" and " lost".
    // "Some text: x" gives nothing, as its first word has no colon. The blanks after the colon
    // stay for the caller to trim.
    const auto colon = text.substr(0, wordEnd).rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    return std::pair{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

std::string AppendStack(const std::string& stackTrace, const std::string& more) {
    return fmt::format("{}\n{}", stackTrace, more);
}

// Parses an "Unhandled Exception: Type: detail" error into its name and text, moving the
// frames it carries onto `stackTrace`.
void ParseUnhandled(std::string_view message, std::string& name, std::string& text, std::string& stackTrace) {
    // On an early return the outputs are unchanged, and the caller falls back to the whole
    // message. Example: "Unhandled Exception: System.IOException: disk full at A.B () at C.D ()"
    // ends with the name "IOException", the text "disk full" and the two lines "A.B ()" and "C.D
    // ()" added to the stack.
    auto rest = message.substr(std::string_view("Unhandled").size());
    std::size_t spaces = 0;
    while (spaces < rest.size() && IsSpace(rest[spaces])) {
        ++spaces;
    }
    rest.remove_prefix(spaces);
    constexpr std::string_view exceptionWord = "Exception:";
    if (spaces == 0 || !rest.starts_with(exceptionWord)) {
        return;
    }
    rest.remove_prefix(exceptionWord.size());
    while (!rest.empty() && IsSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    const auto split = SplitTypeAndText(rest);
    if (!split) {
        return;
    }
    name = Trim(split->first);
    if (const auto dot = name.rfind('.'); FoundAfterFirst(dot)) {
        name = name.substr(dot + 1);
    }
    const auto detail = Trim(split->second);
    text = detail;
    if (const auto at = detail.find(" at "); FoundAfterFirst(at)) {
        text = detail.substr(0, at);
        // Skipping 3 of the 4 characters leaves the last blank of " at ", which `Trim` removes
        // below.
        auto frames = ReplaceAll(detail.substr(at + 3), " at ", "\n");
        frames = ReplaceAll(std::move(frames), "in <filename unknown>:0", "");
        frames = ReplaceAll(std::move(frames), "[0x00000]", "");
        stackTrace = AppendStack(stackTrace, Trim(frames));
    }
    constexpr std::string_view traceback = "stack traceback:";
    const auto tracebackAt = detail.find(traceback);
    // Lua errors carry their frames after "stack traceback:" instead. This runs after the " at "
    // step and overwrites its text, while frames that step found stay in the stack. Breaking
    // before each " [" puts every frame that opens with a bracket on its own line.
    if (name == "LuaScriptException" && FoundAfterFirst(detail.find(".lua")) && FoundAfterFirst(tracebackAt)) {
        text = detail.substr(0, tracebackAt);
        stackTrace =
            AppendStack(stackTrace, Trim(ReplaceAll(detail.substr(tracebackAt + traceback.size()), " [", " \n[")));
    }
}

std::string TypeNameOf(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the type behind the pointer is reached. `typeid` on the caught
        // reference gives the dynamic type, and a thrown value outside `std::exception`, such as
        // an int, is named through the ABI call. `error` must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return Platform::SimpleTypeName(typeid(exception).name());
    } catch (...) {
        const auto* type = abi::__cxa_current_exception_type();
        return type != nullptr ? Platform::SimpleTypeName(type->name()) : "Exception";
    }
}

LogSeverity SeverityOf(Platform::LogLevel level) {
    switch (level) {
        case Platform::LogLevel::Debug:
            return LogSeverity::LogDebug;
        case Platform::LogLevel::Info:
            return LogSeverity::LogInfo;
        case Platform::LogLevel::Warning:
            return LogSeverity::LogWarning;
        case Platform::LogLevel::Error:
            return LogSeverity::LogError;
        case Platform::LogLevel::Exception:
            return LogSeverity::LogException;
    }
    return LogSeverity::Log;
}

void OnTerminate() {
    // `std::terminate` can also be called with no exception in flight; then there is nothing to
    // report.
    if (const auto error = std::current_exception(); error && processReporter != nullptr) {
        processReporter->HandleException(error, "", true);
    }
    if (previousTerminate != nullptr) {
        previousTerminate();
    }
    // A terminate handler must not return, so this ends the process if the previous handler is
    // absent or comes back.
    std::abort();
}

}  // namespace

void CrashReportor::InitReportor(ReportAction reportAction) {
    // The exchange lets exactly one caller through, even when several threads arrive together. The
    // flag is set before the work starts, so it records that installation was begun.
    if (hasInit.exchange(true)) {
        return;
    }
    try {
        processReporter = new CrashReportor(std::move(reportAction));
        // Comes after the reporter is stored, so the handler finds it from its first call.
        previousTerminate = std::set_terminate(&OnTerminate);
    } catch (...) {
        Platform::Log::Warning("{} cannot listen: {}", OwnLogMarker, MessageOf(std::current_exception()));
    }
}

bool CrashReportor::HasInit() {
    return hasInit;
}

// `_reportAction` is declared before `_listener` and so is ready before the first log line can
// arrive. The listener holds `this`, which is why the class cannot be copied.
CrashReportor::CrashReportor(ReportAction reportAction)
    : _reportAction(std::move(reportAction)),
      _listener(Platform::Log::AddListener(
          [this](Platform::LogLevel level, std::string_view message) { OnLog(level, message); })) {}

CrashReportor::~CrashReportor() {
    Platform::Log::RemoveListener(_listener);
}

void CrashReportor::OnLog(Platform::LogLevel level, std::string_view message) {
    // A caught exception object arrives as "<Type>: <what>"; its type is its name even where,
    // as for the standard library's, it does not end in "Exception".
    if (level == Platform::LogLevel::Exception) {
        // Looks for a colon with a blank, so the colons inside a qualified name are passed over:
        // "ns::Error: disk: full" gives "ns::Error" and "disk: full".
        if (const auto colon = message.find(": "); colon != std::string_view::npos && colon > 0) {
            ReportException(false, std::string(message.substr(0, colon)), std::string(message.substr(colon + 2)), "");
            return;
        }
    }
    if (message.empty() || message.find(OwnLogMarker) == std::string_view::npos) {
        HandleException(SeverityOf(level), "", message, "", false);
    }
}

void CrashReportor::HandleException(const std::exception_ptr& error, std::string_view message, bool uncaught) {
    if (!error || reporting) {
        return;
    }
    std::string name;
    std::string reason;
    // Nothing may escape from here, since `OnTerminate` calls this; if the texts cannot be made,
    // the report is dropped.
    try {
        name = TypeNameOf(error);
        reason = MessageOf(error);
        if (!message.empty()) {
            reason = fmt::format("{}\n***{}", reason, message);
        }
    } catch (...) {
        return;
    }
    ReportException(uncaught, name, reason, "");
}

void CrashReportor::HandleException(LogSeverity logLevel, std::string name, std::string_view message,
                                    std::string stackTrace, bool uncaught) {
    // Lower severities stop here, which also covers the warnings the reporter logs itself.
    if ((logLevel != LogSeverity::LogError && logLevel != LogSeverity::LogException) || reporting) {
        return;
    }
    std::string parsedName;
    std::string text;
    try {
        if (logLevel == LogSeverity::LogError && message.starts_with(UnhandledPrefix)) {
            ParseUnhandled(message, parsedName, text, stackTrace);
        } else if (logLevel == LogSeverity::LogException && message.find("Exception") != std::string_view::npos) {
            if (const auto split = SplitTypeAndText(message)) {
                parsedName = Trim(split->first);
                text = Trim(split->second);
            }
        }
    } catch (...) {
        // What was not parsed stays empty; the message is still reported.
    }
    // An empty parsed text falls back to the full message, even when a name was found:
    // "FooException:" is reported as "FooException" with "FooException:" as its reason.
    const std::string reason = text.empty() ? std::string(message) : text;
    if (name.empty()) {
        // A name given by the caller wins over a parsed one. With neither, an error line is named
        // "UnityLogError".
        name = parsedName.empty() ? fmt::format("Unity{}", NameOf(logLevel)) : parsedName;
    }
    ReportException(uncaught, name, reason, std::move(stackTrace));
}

std::string CrashReportor::CompactStack(std::string_view stackTrace) {
    std::string compact;
    std::size_t start = 0;
    while (start <= stackTrace.size()) {
        auto end = stackTrace.find('\n', start);
        if (end == std::string_view::npos) {
            end = stackTrace.size();
        }
        const auto line = Trim(stackTrace.substr(start, end - start));
        // Moves on before the filters, so that `continue` cannot repeat a line. For the last line
        // `end` is the size, and `start` passes it and ends the loop.
        start = end + 1;
        if (line.empty() || line.starts_with("System.Collections.Generic.") || line.starts_with("ShimEnumerator") ||
            line.starts_with("CrashReportor") || line.find("..ctor") != std::string::npos) {
            continue;
        }
        const auto location = FindNoCase(line, "(at");
        const auto assets = FindNoCase(line, "/assets/");
        if (!FoundAfterFirst(location) || !FoundAfterFirst(assets)) {
            compact += ReplaceAll(line, ":", ".");
        } else {
            // "Foo:Bar () (at /build/Assets/Foo.cs:12)" becomes "Foo.Bar () (at
            // /Assets/Foo.cs:12)": colons are changed in front of the location, so the one before
            // the line number survives.
            compact += fmt::format("{}(at {}", ReplaceAll(line.substr(0, location), ":", "."), line.substr(assets));
        }
        compact += '\n';
    }
    return compact;
}

void CrashReportor::ReportException(bool uncaught, const std::string& name, const std::string& reason,
                                    std::string stackTrace) {
    // `OnLog` can come here directly, so the flag is checked again.
    if (name.empty() || reporting) {
        return;
    }
    const ReportingScope scope;
    if (stackTrace.empty()) {
        // No frames are known here: C++ exceptions and log lines carry none.
        stackTrace = "Empty";
    } else {
        try {
            stackTrace = CompactStack(stackTrace);
        } catch (...) {
            // Keeps the text as it came.
        }
    }
    try {
        if (_reportAction) {
            _reportAction(name, reason, stackTrace, uncaught);
        }
    } catch (...) {
        // Still inside the scope, so this warning does not come back through the listener as a
        // report.
        Platform::Log::Warning("{} the report of {} was not delivered: {}", OwnLogMarker, name,
                               MessageOf(std::current_exception()));
    }
}

}  // namespace Ulvane
