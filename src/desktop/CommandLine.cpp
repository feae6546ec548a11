/*
 * Turns the program's arguments into `DesktopOptions`, or into an exit code and a text to print.
 * The parser writes straight into a local options object, which reaches the result only after the
 * size and the leftover arguments have been handled. Every early return therefore leaves `options`
 * unset, and that is what tells the caller not to run.
 */
#include "desktop/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>

namespace Ulvane {
namespace {

// "WxH" in layout units, each from 100 to 4000.
bool ReadSize(const std::string& text, float& width, float& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    try {
        std::size_t used = 0;
        const int w = std::stoi(text.substr(0, x), &used);
        // `stoi` stops at the first character that is not part of the number, so the count it used
        // must match the whole piece: "37a5x812" uses 2 of 4 characters and is refused. In the
        // same way "375x812px" fails below with 3 of 5.
        if (used != x) {
            return false;
        }
        const auto rest = text.substr(x + 1);
        const int h = std::stoi(rest, &used);
        if (used != rest.size() || w < 100 || h < 100 || w > 4000 || h > 4000) {
            return false;
        }
        // Written only after both numbers pass, so a refused size leaves the caller's width and
        // height untouched.
        width = static_cast<float>(w);
        height = static_cast<float>(h);
        return true;
    } catch (const std::exception&) {
        // `stoi` throws when there are no digits, as in "x812", and when the number overflows an
        // int; both count as a bad size.
        return false;
    }
}

}  // namespace

CommandLine::Parsed CommandLine::Parse(int argc, const char* const* argv) {
    DesktopOptions options;
    CLI::App app(
        "The Linux host of the module: signs in to the local sandbox and opens a room in a phone-shaped window.",
        "ulvane-desktop");
    // Unrecognised arguments are collected instead of raising a parse error; the loop over
    // `remaining` below turns them into notices.
    app.allow_extras();
    app.add_option("--user", options.user, "sample account 1 to 12; 1 owns every room, 2 is an administrator")
        ->check(CLI::Range(1, 12))
        ->capture_default_str();
    app.add_option("--scene", options.scene, "the scene to open")
        ->check(CLI::IsMember(DesktopScenes()))
        ->capture_default_str();
    app.add_option("--room", options.room, "a sample room other than the scene's default")->check(CLI::PositiveNumber);
    std::string size;
    app.add_option("--size", size, "window size in layout units, WxH (default 375x812)");
    app.add_option("--port", options.port, "the sandbox's HTTP port on 127.0.0.1")
        ->check(CLI::Range(1, 65535))
        ->capture_default_str();
    app.add_option("--data", options.data, "where the sandbox and each account keep files")->capture_default_str();
    app.add_flag("--sandbox", options.sandboxOnly, "only the sandbox, in the foreground");
    app.add_flag("--headless", options.headless, "draw off screen");
    app.add_flag("--drive", options.drive, "take driver commands on standard input, answer JSON lines");
    app.add_option("--mic", options.mic, "a sound file in place of the microphone");
    app.add_option("--camera", options.camera, "a video file in place of the camera");
    app.add_option("--speaker", options.speaker, "a WAV file in place of the speaker");
    app.add_flag("--demo", options.demo,
                 "two accounts meet and one sings; leaves screenshots and what the other heard in the data folder");

    Parsed parsed;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.output = app.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = 2;
        parsed.output = fmt::format("ulvane-desktop: {}\nRun with --help for the options.\n", error.what());
        return parsed;
    }
    if (!size.empty() && !ReadSize(size, options.width, options.height)) {
        parsed.exitCode = 2;
        parsed.output = fmt::format(
            "ulvane-desktop: --size takes WxH in layout units from 100 to 4000, such as 375x812, not '{}'\n", size);
        return parsed;
    }
    // An unknown option's value is left over as well: "--foo bar" gives two notices, one for the
    // option and one for the argument.
    for (const auto& extra : app.remaining()) {
        options.notices.push_back(extra.starts_with('-') ? fmt::format("unknown option {}: ignored", extra)
                                                         : fmt::format("unexpected argument '{}': ignored", extra));
    }
    parsed.options = std::move(options);
    return parsed;
}

}  // namespace Ulvane
