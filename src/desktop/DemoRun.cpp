/*
 * Plays a scripted meeting of two accounts, each in its own headless copy of this program driven
 * by text commands, against a sandbox that is reused or started here. The singer's microphone is a
 * generated voice file, and the listener's speaker writes to another file. The script alternates
 * actions on one account with waits on the other, so each step proves that something crossed
 * between them. The result is 0 only if every step passes, both programs end cleanly and the
 * listener's file holds sound.
 */
#include "desktop/DemoRun.h"

#include "desktop/DemoVoice.h"
#include "desktop/DriverProcess.h"
#include "desktop/SandboxClient.h"
#include "desktop/SandboxProcess.h"

#include "platform/base/Log.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace Ulvane {
namespace {

using namespace std::chrono_literals;

constexpr int kSinger = 1;
constexpr int kListener = 3;
// Has to outlast the preparation as well as the song, because the file stands in for the
// microphone from the singer's start.
constexpr double kVoiceSeconds = 90;  // longer than the song, with its preparation

// One account's program and what it is called in the log.
struct Account {
    int user = 0;
    std::unique_ptr<DriverProcess> process;

    // Runs `command`; a failure is logged with its answer and the program's log file.
    bool Do(const std::string& command, std::chrono::seconds timeout = 30s) const {
        const auto answer = process->Command(command, timeout);
        if (DriverProcess::Ok(answer)) {
            return true;
        }
        Platform::Log::Error("demo: account {}: '{}' answered {}", user, command,
                             answer.empty() ? std::string("nothing") : answer);
        return false;
    }
    // Waits up to `seconds` for the text, or with `element` for an element of that name.
    bool Wait(int seconds, const std::string& what, bool element = false) const {
        // The program gets 15 seconds more than the wait itself, so its own answer normally
        // arrives before the command times out: a wait of 20 seconds allows 35 for the answer.
        return Do(fmt::format("{} {} {}", element ? "wait-for" : "wait", seconds, what),
                  std::chrono::seconds(seconds + 15));
    }
};

}  // namespace

DemoRun::DemoRun(DesktopOptions options, DesktopPaths paths, std::filesystem::path program)
    : _options(std::move(options)), _paths(std::move(paths)), _program(std::move(program)) {}

int DemoRun::Run() {
    const std::filesystem::path out = _options.data;
    std::filesystem::create_directories(out);
    // Stays null when a running sandbox is reused. It is declared before the two accounts, so on
    // return it is destroyed after their programs, which need it.
    std::unique_ptr<SandboxProcess> sandbox;
    if (SandboxClient(fmt::format("http://127.0.0.1:{}", _options.port)).Answers()) {
        Platform::Log::Info("demo: using the sandbox that answers on port {}", _options.port);
    } else if (SandboxProcess::Listening(_options.port)) {
        Platform::Log::Error(
            "demo: the port {} is in use by a program that is not the sandbox; choose another with --port",
            _options.port);
        return 1;
    } else {
        try {
            sandbox = SandboxProcess::Start({.program = _paths.sandboxProgram,
                                             .content = _paths.content,
                                             .data = out / "sandbox",
                                             .port = _options.port});
        } catch (const std::exception& error) {
            Platform::Log::Error("demo: {}", error.what());
            return 1;
        }
    }

    const auto voice = out / "voice.wav";
    const auto heard = out / "heard.wav";
    std::error_code ignored;
    // A recording left by an earlier run would otherwise pass the size check at the end. A failure
    // to remove it does not stop the demo.
    std::filesystem::remove(heard, ignored);
    // The voice file has to exist before the singer starts, since its path goes into that
    // program's --mic argument.
    if (!DemoVoice::Write(voice.string(), kVoiceSeconds)) {
        Platform::Log::Error("demo: cannot write {}", voice.string());
        return 1;
    }

    // Both programs get the same port, data folder and window size; `extra` adds the sound file
    // that sets them apart. Each has its own log, such as user-3.log for the listener.
    const auto start = [&](int user, std::vector<std::string> extra) {
        std::vector<std::string> arguments{"--headless", "--drive",
                                           "--port",     std::to_string(_options.port),
                                           "--user",     std::to_string(user),
                                           "--data",     out.string(),
                                           "--size",     fmt::format("{}x{}", _options.width, _options.height)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const auto log = out / fmt::format("user-{}.log", user);
        Platform::Log::Info("demo: starting account {} (its log: {})", user, log.string());
        return Account{.user = user, .process = std::make_unique<DriverProcess>(_program, arguments, log)};
    };
    const auto singer = start(kSinger, {"--mic", voice.string()});
    // Started without waiting for the singer, so both programs start up side by side; their first
    // answers are read below.
    const auto listener = start(kListener, {"--speaker", heard.string()});
    const auto shot = [&](const Account& account, const std::string& name) {
        const auto file = out / name;
        if (!account.Do(fmt::format("shot {}", file.string()))) {
            return false;
        }
        // Printed only after the program confirms the shot, and flushed so that the path appears
        // at once even when standard output is a pipe.
        std::printf("demo: %s\n", file.string().c_str());
        std::fflush(stdout);
        return true;
    };

    // The script is a lambda called on the spot: any failed step returns false from it alone, and
    // the shutdown below still runs for both accounts.
    const bool done = [&] {
        for (const auto* account : {&singer, &listener}) {
            // The first line each program writes says whether it started. It has to be read before
            // any command is sent, or it would be taken for that command's answer.
            const auto ready = account->process->ReadLine(120s);
            if (!DriverProcess::Ok(ready)) {
                Platform::Log::Error("demo: account {} did not start (its log has why)", account->user);
                return false;
            }
        }
        for (const auto* account : {&singer, &listener}) {
            if (!account->Wait(120, "more_button", true) || !account->Do("sleep 3")) {
                return false;
            }
        }
        Platform::Log::Info("demo: both accounts are in the room; they chat");
        // Each message is typed on one account and awaited on the other by its last words only,
        // leaving out the emoji. The `||` chain stops at the first failure, so later steps never
        // run on a wrong screen.
        if (!listener.Do("tap message_button") || !listener.Do("type 大家好🎤 想听你唱歌") ||
            !singer.Wait(20, "想听你唱歌") || !singer.Do("tap message_button") ||
            !singer.Do("type 欢迎欢迎😀 这就唱一首") || !listener.Wait(20, "这就唱一首") ||
            !shot(singer, "1-room.png")) {
            return false;
        }
        Platform::Log::Info("demo: account {} chooses the first recommended song", kSinger);
        if (!singer.Do("tap select_music_button") || !singer.Wait(20, "select_button", true) || !singer.Do("sleep 1") ||
            !shot(singer, "2-songs.png") || !singer.Do("tap select_button")) {
            return false;
        }
        // A tap on the backdrop closes the sheet, so that the stage shows.
        if (!singer.Do(fmt::format("tap-at {} 60", _options.width / 2)) || !singer.Do("sleep 1")) {
            return false;
        }
        // The lyrics show once the song is prepared and playing on both.
        if (!singer.Wait(60, "lyrics_item", true) || !listener.Wait(60, "lyrics_item", true)) {
            return false;
        }
        Platform::Log::Info("demo: account {} sings; account {} listens", kSinger, kListener);
        if (!singer.Do("sleep 4") || !shot(singer, "3-singing.png") || !shot(listener, "4-listening.png")) {
            return false;
        }
        // The song leaves the queue a few seconds after its end.
        if (!listener.Wait(90, "当前无人点歌") || !singer.Wait(20, "当前无人点歌") || !shot(listener, "5-after.png")) {
            return false;
        }
        return true;
    }();

    int status = done ? 0 : 1;
    for (const auto* account : {&singer, &listener}) {
        // Sent after a failed script too. The answer is ignored because the exit status decides: a
        // nonzero one fails the demo even when every step passed.
        account->process->Command("quit", 10s);
        const int exit = account->process->WaitForExit(30s);
        if (exit != 0) {
            Platform::Log::Error("demo: account {} ended with status {}", account->user, exit);
            status = 1;
        }
    }
    if (status == 0) {
        // Checked after the listener has ended, so nothing is still writing to the file. The error
        // code matters as well as the size: for a missing file the call returns the largest
        // possible value, which would pass the size test alone. A successful call clears any error
        // left by the removal above.
        const auto size = std::filesystem::file_size(heard, ignored);
        if (ignored || size <= 44) {
            Platform::Log::Error("demo: account {} heard nothing: {} is empty", kListener, heard.string());
            return 1;
        }
        std::printf("demo: %s (what account %d heard)\n", heard.string().c_str(), kListener);
        std::fflush(stdout);
    }
    return status;
}

}  // namespace Ulvane
