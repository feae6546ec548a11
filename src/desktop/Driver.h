#pragma once
#include "desktop/DriverTarget.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// The driver: one command a line in, one JSON line out ({"ok":true,…} or
// {"ok":false,"error":"…"}). Commands (positions in screen units, times in seconds):
//   tap NAME [K]   tap-text TEXT   tap-at X Y   drag X Y X Y   type TEXT   type-raw TEXT
//   key KEY   wait SECONDS TEXT   wait-for SECONDS NAME   sleep SECONDS
//   tree   shot FILE.png   stats   chairs   pause   resume   quit
// `type` types and confirms; `type-raw` only types, leaving the keyboard open. `key` presses
// one of enter, escape, backspace, delete, left, right, home, end where typing goes (escape
// cancels the keyboard). While a keyboard is open its bar is in `tree` ("keyboard_bar_text"
// holds the text typed so far) and covers the rest of the screen: a tap there closes it.
// A command runs to its end before the next is read; waits finish on a later `Step`. An
// unknown or malformed command answers an error and the driver goes on. Main thread.
class Driver {
public:
    using Output = std::function<void(const std::string& line)>;

    // `output` gets each answer line without its newline.
    Driver(DriverTarget& target, Output output);

    // Queues a command line.
    void Push(std::string line);
    // Runs queued commands until one has to wait; called once a frame with the clock's time.
    void Step(double now);
    // No command is running or queued.
    bool Idle() const { return !_waiting && _queue.empty(); }

    // Starts a thread that reads standard input into a queue that `PushStandardInput` moves
    // here; the end of input queues "quit".
    void ReadStandardInput();
    void PushStandardInput();

private:
    struct Waiting {
        enum class Kind { Text, Name, Sleep } kind;
        std::string what;
        double deadline;
    };
    struct InputQueue;

    // Runs one line: it answers, or it leaves `_waiting` set.
    void Run(const std::string& line, double now);
    bool Check(double now);
    void Answer(const std::string& json);
    void Fail(const std::string& error);

    DriverTarget& _target;
    Output _output;
    std::deque<std::string> _queue;
    std::optional<Waiting> _waiting;
    std::shared_ptr<InputQueue> _input;
};

}  // namespace Ulvane
