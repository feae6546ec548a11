/*
 * Runs text commands against a DriverTarget and turns their outcomes into JSON lines. Lines arrive
 * through Push or from the reader thread's locked queue, which PushStandardInput empties into
 * _queue; Step takes them in order and hands them to Run. A command that has to wait sets
 * _waiting, and Check settles it in this Step or a later one, with nothing taken from _queue until
 * then. Step does not fetch standard input itself, so PushStandardInput has to be called as well.
 */
#include "desktop/Driver.h"

#include "foundation/Json.h"

#include "platform/base/LiveCounter.h"
#include "platform/toolkit/Element.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace Ulvane {
namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// What follows the first `count` words, its blanks kept.
std::string After(std::string_view line, int count) {
    // Each pass skips blanks and then one word. For "wait 2 Hello  you" and a count of 2, the
    // position goes to 4, then 6, and the result is "Hello  you" with both inner blanks. A line
    // with too few words leaves the position at its end and gives an empty text.
    std::size_t at = 0;
    for (int word = 0; word < count; ++word) {
        at = line.find_first_not_of(' ', at);
        at = at == std::string_view::npos ? line.size() : line.find(' ', at);
        at = at == std::string_view::npos ? line.size() : at;
    }
    at = line.find_first_not_of(' ', at);
    return at == std::string_view::npos ? std::string() : std::string(line.substr(at));
}

// True only if the whole text is a number. from_chars stops at the first character it can't use,
// so the end check is what rejects "2s"; the value has been set to 2 by then, and callers must not
// use it after a false result.
bool Number(const std::string& text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void WriteElement(JsonWriter& json, const ScreenProbe::Shown& shown) {
    json.BeginObject();
    json.Key("name");
    json.Write(shown.name);
    json.Key("text");
    json.Write(shown.text);
    json.Key("rect");
    json.BeginArray();
    // In the order x, y, width, height, rounded to tenths: 12.34 becomes 123.4, then 123, then
    // 12.3. The value is widened first so that the division is done in double and gives the double
    // nearest to that tenth.
    for (const float value : {shown.rect.x, shown.rect.y, shown.rect.width, shown.rect.height}) {
        json.Write(std::round(static_cast<double>(value) * 10) / 10);
    }
    json.EndArray();
    json.EndObject();
}

// The success answer of taps and waits that found something; it carries the element, so that a
// script can see which one was matched.
std::string OkWith(const ScreenProbe::Shown& shown) {
    JsonWriter json;
    json.BeginObject();
    json.Key("ok");
    json.Write(true);
    json.Key("element");
    WriteElement(json, shown);
    json.EndObject();
    return json.Take();
}

constexpr const char* kOk = R"({"ok":true})";

}  // namespace

// Held jointly by the Driver and the reader thread, so it outlives whichever of them ends first.
// The mutex guards the lines on both sides.
struct Driver::InputQueue {
    std::mutex mutex;
    std::deque<std::string> lines;
};

Driver::Driver(DriverTarget& target, Output output) : _target(target), _output(std::move(output)) {}

void Driver::Push(std::string line) {
    _queue.push_back(std::move(line));
}

void Driver::ReadStandardInput() {
    _input = std::make_shared<InputQueue>();
    // Detached: it may be blocked in a read when the program ends. It shares only the queue.
    std::thread([input = _input] {
        std::string line;
        while (std::getline(std::cin, line)) {
            // Locked only after getline has returned and released at the end of the pass, so a
            // read that blocks never holds up PushStandardInput.
            std::lock_guard lock(input->mutex);
            input->lines.push_back(line);
        }
        // Appended behind the lines already read, so those are still run before the program is
        // told to quit.
        std::lock_guard lock(input->mutex);
        input->lines.emplace_back("quit");
    }).detach();
}

// Moves over all lines read so far, behind those already queued. Without an earlier
// ReadStandardInput there is no input queue and nothing happens.
void Driver::PushStandardInput() {
    if (!_input) {
        return;
    }
    std::lock_guard lock(_input->mutex);
    while (!_input->lines.empty()) {
        _queue.push_back(std::move(_input->lines.front()));
        _input->lines.pop_front();
    }
}

void Driver::Answer(const std::string& json) {
    _output(json);
}

void Driver::Fail(const std::string& error) {
    JsonWriter json;
    json.BeginObject();
    json.Key("ok");
    json.Write(false);
    json.Key("error");
    json.Write(error);
    json.EndObject();
    _output(json.Take());
}

// A wait left from an earlier Step comes first. Once Check has settled it, its answer is out and
// the queued commands go on in the same Step.
void Driver::Step(double now) {
    if (_waiting && !Check(now)) {
        return;
    }
    while (!_waiting && !_queue.empty()) {
        auto line = std::move(_queue.front());
        _queue.pop_front();
        // getline removes only the line feed, so input with CRLF endings keeps the carriage
        // return. Left in place, it would become part of the text that `tap-text` looks for or
        // `type` enters.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(' ') == std::string::npos) {
            continue;  // blank lines are skipped without an answer
        }
        Run(line, now);
        // Checked at once, so that `sleep 0` or a wait for something already on screen is answered
        // in this Step and the loop goes on. A wait still open ends the loop.
        if (_waiting) {
            Check(now);
        }
    }
}

// Returns true once the wait is over and answered, whether it succeeded or timed out, and false
// while it is pending. Needs _waiting to be set. The screen is searched before the deadline is
// tested, so an element that appears just in time still counts, and `wait 0 TEXT` asks what is
// shown now.
bool Driver::Check(double now) {
    const auto& waiting = *_waiting;
    const auto screen = _target.Screen();
    if (waiting.kind == Waiting::Kind::Sleep) {
        if (now >= waiting.deadline) {
            _waiting.reset();
            Answer(kOk);
            return true;
        }
        return false;
    }
    const auto found =
        waiting.kind == Waiting::Kind::Text ? screen.FindText(waiting.what) : screen.FindByName(waiting.what);
    if (found) {
        _waiting.reset();
        Answer(OkWith(*found));
        return true;
    }
    if (now >= waiting.deadline) {
        // The message is built before the reset, which destroys the text that `waiting` refers to.
        const auto what = waiting.kind == Waiting::Kind::Text ? fmt::format("no text '{}' was shown", waiting.what)
                                                              : fmt::format("no element '{}' was shown", waiting.what);
        _waiting.reset();
        Fail(what + " in time");
        return true;
    }
    return false;
}

void Driver::Run(const std::string& line, double now) {
    const auto words = Words(line);
    const auto& command = words.at(0);
    const auto count = words.size();
    double numbers[4] = {};
    // Parses `amount` words, starting at word `first`, into numbers[0] onwards; the amount must
    // not exceed the array's four places. False if a word is missing or is not a number.
    const auto numbersFrom = [&](std::size_t first, std::size_t amount) {
        if (count < first + amount) {
            return false;
        }
        for (std::size_t index = 0; index < amount; ++index) {
            if (!Number(words[first + index], numbers[index])) {
                return false;
            }
        }
        return true;
    };

    if (command == "tap") {
        double index = 0;
        // K is optional and starts as 0, so `tap NAME` and `tap NAME 0` do the same. A fraction is
        // cut off by the cast below: 1.7 gives 1.
        if (count < 2 || count > 3 || (count == 3 && (!Number(words[2], index) || index < 0))) {
            return Fail("usage: tap NAME [K]");
        }
        const auto screen = _target.Screen();
        const auto found = screen.FindByName(words[1], static_cast<int>(index));
        if (!found) {
            return Fail(count == 3 ? fmt::format("there is no visible element '{}' number {}", words[1], words[2])
                                   : fmt::format("there is no visible element '{}'", words[1]));
        }
        // Made on the same screen object that found the element. Tap, Type, Press and SaveShot
        // report failure as a text, and an empty one means success.
        const auto error = screen.Tap(*found);
        return error.empty() ? Answer(OkWith(*found)) : Fail(error);
    }
    if (command == "tap-text") {
        // Taken from the raw line, not from the split words, so that repeated blanks inside the
        // text are kept for the search.
        const auto text = After(line, 1);
        if (text.empty()) {
            return Fail("usage: tap-text TEXT");
        }
        const auto screen = _target.Screen();
        const auto found = screen.FindText(text);
        if (!found) {
            return Fail(fmt::format("no visible element shows '{}'", text));
        }
        const auto error = screen.Tap(*found);
        return error.empty() ? Answer(OkWith(*found)) : Fail(error);
    }
    if (command == "tap-at") {
        if (count != 3 || !numbersFrom(1, 2)) {
            return Fail("usage: tap-at X Y");
        }
        _target.Screen().TapAt(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
        return Answer(kOk);
    }
    if (command == "drag") {
        if (count != 5 || !numbersFrom(1, 4)) {
            return Fail("usage: drag X Y X Y");
        }
        _target.Screen().Drag(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
                              static_cast<float>(numbers[2]), static_cast<float>(numbers[3]));
        return Answer(kOk);
    }
    if (command == "type" || command == "type-raw") {
        // An empty text is passed on as well, so a bare `type` enters nothing and confirms. The
        // second argument is what separates `type` from `type-raw`.
        const auto error = _target.Screen().Type(After(line, 1), command == "type");
        return error.empty() ? Answer(kOk) : Fail(error);
    }
    if (command == "key") {
        static const std::pair<std::string_view, Platform::Key> kKeys[] = {
            {"enter", Platform::Key::Enter},         {"escape", Platform::Key::Escape},
            {"backspace", Platform::Key::Backspace}, {"delete", Platform::Key::Delete},
            {"left", Platform::Key::Left},           {"right", Platform::Key::Right},
            {"home", Platform::Key::Home},           {"end", Platform::Key::End}};
        // A missing or surplus word selects the end pointer, the same result as an unknown name,
        // so the one test below covers all these cases.
        const auto* key = count == 2 ? std::find_if(std::begin(kKeys), std::end(kKeys),
                                                    [&](const auto& entry) { return entry.first == words[1]; })
                                     : std::end(kKeys);
        if (key == std::end(kKeys)) {
            return Fail("usage: key enter|escape|backspace|delete|left|right|home|end");
        }
        const auto error = _target.Screen().Press(key->second);
        return error.empty() ? Answer(kOk) : Fail(error);
    }
    if (command == "wait" || command == "wait-for") {
        const auto what = After(line, 2);
        if (count < 3 || !numbersFrom(1, 1) || numbers[0] < 0) {
            return Fail(fmt::format("usage: {} SECONDS {}", command, command == "wait" ? "TEXT" : "NAME"));
        }
        // Only recorded here; Step makes the first check. The deadline is a point on Step's clock:
        // with now at 10, `wait 2.5 Hello` times out at the first Step from 12.5 on.
        _waiting = Waiting{.kind = command == "wait" ? Waiting::Kind::Text : Waiting::Kind::Name,
                           .what = what,
                           .deadline = now + numbers[0]};
        return;
    }
    if (command == "sleep") {
        if (count != 2 || !numbersFrom(1, 1) || numbers[0] < 0) {
            return Fail("usage: sleep SECONDS");
        }
        _waiting = Waiting{.kind = Waiting::Kind::Sleep, .what = "", .deadline = now + numbers[0]};
        return;
    }
    if (command == "tree" && count == 1) {
        JsonWriter json;
        json.BeginObject();
        json.Key("ok");
        json.Write(true);
        json.Key("elements");
        json.BeginArray();
        for (const auto& shown : _target.Screen().Visible()) {
            WriteElement(json, shown);
        }
        json.EndArray();
        json.EndObject();
        return Answer(json.Take());
    }
    if (command == "shot") {
        const auto file = After(line, 1);
        // The name is the rest of the line, so it may contain blanks. The ending is compared
        // exactly, and "A.PNG" is refused.
        if (file.empty() || !file.ends_with(".png")) {
            return Fail("usage: shot FILE.png");
        }
        const auto error = _target.SaveShot(file);
        return error.empty() ? Answer(kOk) : Fail(error);
    }
    if (command == "stats" && count == 1) {
        const auto stats = _target.TakeStats();
        JsonWriter json;
        json.BeginObject();
        json.Key("ok");
        json.Write(true);
        json.Key("scene");
        json.Write(stats.scene);
        json.Key("frame_ms_p50");
        json.Write(stats.frameMsP50);
        json.Key("frame_ms_p99");
        json.Write(stats.frameMsP99);
        json.Key("frames");
        json.Write(static_cast<std::int64_t>(stats.frames));
        json.Key("rss_mb");
        json.Write(stats.rssMb);
        json.Key("errors");
        json.Write(static_cast<std::int64_t>(stats.errors));
        // Live objects by kind, for a driver script that looks for leaks.
        const auto live = Platform::LiveCounts();
        // Counts and names are matched by index, so both lists must keep the same order.
        for (std::size_t kind = 0; kind < live.size(); ++kind) {
            json.Key(Platform::LiveKindNames[kind]);
            json.Write(live[kind]);
        }
        json.EndObject();
        return Answer(json.Take());
    }
    if (command == "chairs" && count == 1) {
        JsonWriter json;
        json.BeginObject();
        json.Key("ok");
        json.Write(true);
        json.Key("chairs");
        json.BeginArray();
        for (const auto& chair : _target.Chairs()) {
            json.BeginObject();
            json.Key("seat");
            json.Write(static_cast<std::int64_t>(chair.seat));
            json.Key("colour");
            json.Write(chair.colour);
            json.Key("mark");
            json.Write(static_cast<std::int64_t>(chair.mark));
            json.Key("drawn");
            json.Write(chair.drawn);
            json.Key("occupied");
            json.Write(chair.occupied);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        return Answer(json.Take());
    }
    if ((command == "pause" || command == "resume") && count == 1) {
        _target.SetPaused(command == "pause");
        return Answer(kOk);
    }
    if (command == "quit" && count == 1) {
        // Answered before Quit is called, so the reply goes out first. Clearing the queue ends the
        // loop in Step, and lines already waiting behind `quit` are dropped.
        Answer(kOk);
        _queue.clear();
        return _target.Quit();
    }
    // The branches above took these commands when they stood alone, so here they have surplus
    // words and get a usage error instead of "unknown command".
    if (command == "tree" || command == "stats" || command == "chairs" || command == "pause" || command == "resume" ||
        command == "quit") {
        return Fail(fmt::format("usage: {} (no arguments)", command));
    }
    Fail(fmt::format(
        "unknown command '{}' (tap, tap-text, tap-at, drag, type, type-raw, key, wait, wait-for, sleep, tree, shot, "
        "stats, chairs, pause, resume, quit)",
        command));
}

}  // namespace Ulvane
