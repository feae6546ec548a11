// ulvane-sandbox [--port P] [--data DIR] [--content DIR]
// Prints "port P" and then "ready" on standard output once it listens on 127.0.0.1:P and its
// broker runs, and serves until SIGINT or SIGTERM. Everything else goes to standard error. The
// main thread runs the scheduler, on which the messaging works.
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "sandbox/SandboxServer.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

using Ulvane::Platform::Log;

constexpr const char* usage =
    "usage: ulvane-sandbox [--port P] [--data DIR] [--content DIR]\n"
    "  --port P       the port on 127.0.0.1 (0, the default: a free one)\n"
    "  --data DIR     where uploads are kept (default out/sandbox)\n"
    "  --content DIR  the packed packages, served under /unity/assets/\n";

bool ParsePort(std::string_view text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    port = std::stoi(std::string(text));
    return port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
    Ulvane::Sandbox::SandboxOptions options{.data = "out/sandbox"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (option == "--port" && hasValue) {
            if (!ParsePort(argv[++i], options.port)) {
                std::fprintf(stderr, "ulvane-sandbox: the port must be a number from 0 to 65535\n");
                return 2;
            }
        } else if (option == "--data" && hasValue) {
            options.data = argv[++i];
        } else if (option == "--content" && hasValue) {
            options.content = argv[++i];
        } else {
            std::fprintf(stderr, "ulvane-sandbox: unknown option or missing value: %s\n%s", argv[i], usage);
            return 2;
        }
    }
    if (options.content.empty()) {
        Log::Warning("sandbox: no --content folder, so no packages are served");
    }

    // The signals are taken by `sigwait` below, so block them before any thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Ulvane::Platform::MainScheduler::Instance().BindToCurrentThread();
    try {
        Ulvane::Sandbox::SandboxServer server(options);
        server.Start();
        std::printf("port %d\nready\n", server.Port());
        std::fflush(stdout);
        Log::Info("sandbox: serving {} (api {}/api/, karaoke {}/karaoke/, main {}/main/)", server.Origin(),
                  server.Origin(), server.Origin(), server.Origin());
        Log::Info("sandbox: messaging on {} for application {}", server.BrokerUrl(), server.AppId());
        // The scheduler's period bounds how late a push goes out.
        const timespec period{.tv_sec = 0, .tv_nsec = 5'000'000};
        while (sigtimedwait(&signals, nullptr, &period) < 0) {
            Ulvane::Platform::MainScheduler::Instance().RunPending();
        }
        Log::Info("sandbox: stopping");
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ulvane-sandbox: %s\n", error.what());
        return 1;
    }
    return 0;
}
