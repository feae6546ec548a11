#pragma once
#include "foundation/LogSeverity.h"
#include "platform/base/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Ulvane {

// Turns error logs and uncaught exceptions into compact (name, reason, stack) reports and
// hands them to a sink, in the module the host's exception report. A sink that fails is
// swallowed, and nothing logged or raised while a report is being made is reported again,
// so a failing host can never feed back into the reporter.
class CrashReportor {
public:
    // Called on the thread that logged or threw.
    using ReportAction = std::function<void(const std::string& name, const std::string& reason,
                                            const std::string& stackTrace, bool uncaught)>;

    // The marker of the reporter's own log lines, which it never reports.
    static constexpr std::string_view OwnLogMarker = "[CrashReportor] <Log>";

    // Installs the process-wide reporter: it listens to the log and reports uncaught
    // exceptions (then lets the process end as before). Once per process; later calls change
    // nothing, not even the action.
    static void InitReportor(ReportAction reportAction);
    static bool HasInit();

    // A reporter that listens to the log for as long as it lives.
    explicit CrashReportor(ReportAction reportAction);
    CrashReportor(const CrashReportor&) = delete;
    CrashReportor& operator=(const CrashReportor&) = delete;
    ~CrashReportor();

    // A caught exception object: its type's simple name and its message, with `message`
    // appended after "\n***" when given. C++ exceptions carry no frames, so its stack is "Empty".
    void HandleException(const std::exception_ptr& error, std::string_view message, bool uncaught);
    // A log message of `logLevel`: "Unhandled Exception: Type: text at frame..." errors and
    // "Type: text" exceptions are split into name, reason and stack; anything else is
    // reported under "Unity" followed by the severity's name, with the message as reason.
    void HandleException(LogSeverity logLevel, std::string name, std::string_view message, std::string stackTrace,
                         bool uncaught);

    // The stack as reported: blank and reporter lines dropped, lines trimmed, colons made
    // dots, and a source location kept from "/assets/" on.
    static std::string CompactStack(std::string_view stackTrace);

private:
    void OnLog(Platform::LogLevel level, std::string_view message);
    void ReportException(bool uncaught, const std::string& name, const std::string& reason, std::string stackTrace);

    ReportAction _reportAction;
    int _listener;
};

}  // namespace Ulvane
