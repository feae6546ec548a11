// ulvane-desktop: the Linux host. See `ulvane-desktop --help` and the driver in desktop/Driver.h.
#include "desktop/CommandLine.h"
#include "desktop/DemoRun.h"
#include "desktop/DesktopApp.h"
#include "desktop/SandboxProcess.h"

#include "platform/base/Allocator.h"
#include "platform/base/Log.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    using namespace Ulvane;
    // Comes ahead of the parsing, which already allocates memory.
    Platform::Allocator::Configure();
    const auto parsed = CommandLine::Parse(argc, argv);
    // No options means there is nothing to run: output with exit code 0 goes to stdout, anything
    // else to stderr.
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const auto& options = *parsed.options;
    // Beside this program in the build folder: build/<preset>/{desktop,sandbox,content}.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Two steps up from the program file: build/debug/desktop/ulvane-desktop gives build/debug.
    const auto build = program.parent_path().parent_path();
    const DesktopPaths paths{.sandboxProgram = build / "sandbox" / "ulvane-sandbox",
                             .content = build / "content" / "unity" / "assets",
                             .resources = ULVANE_RESOURCES_FOLDER};
    if (options.sandboxOnly) {
        for (const auto& notice : options.notices) {
            Platform::Log::Warning("desktop: {}", notice);
        }
        return SandboxProcess::Exec({.program = paths.sandboxProgram,
                                     .content = paths.content,
                                     .data = std::filesystem::path(options.data) / "sandbox",
                                     .port = options.port});
    }
    // Branches off before the handlers below are installed, so they don't apply to a demo run.
    if (options.demo) {
        return DemoRun(options, paths, program).Run();
    }
    // Ctrl-C and a plain kill close the module as its own close does.
    std::signal(SIGINT, [](int) { DesktopApp::AskToClose(); });
    // Set before the app is built, so a signal during its construction is also turned into a
    // request to close. The handlers capture nothing, as `std::signal` takes a plain function
    // pointer.
    std::signal(SIGTERM, [](int) { DesktopApp::AskToClose(); });
    DesktopApp app(options, paths);
    return app.Run();
}
