#pragma once
#include "desktop/DesktopApp.h"
#include "desktop/DesktopOptions.h"

#include <filesystem>

namespace Ulvane {

// `--demo`: two accounts meet in the karaoke room and one sings. Starts the sandbox unless one
// answers on the port, then this program twice, headless and driven: account 1 with a
// synthesised voice as its microphone, account 3 with its speaker recorded. They chat, account
// 1 chooses the first recommended song and sings it to its end, and account 3 watches. Leaves
// in the data folder ("out" by default) the screenshots, "heard.wav" (what account 3 heard),
// "voice.wav" and each program's log. Main thread.
class DemoRun {
public:
    // `program` is this program, started again for each account.
    DemoRun(DesktopOptions options, DesktopPaths paths, std::filesystem::path program);

    // 0 when every step showed what it should; 1 after the first that did not, which is logged.
    int Run();

private:
    DesktopOptions _options;
    DesktopPaths _paths;
    std::filesystem::path _program;
};

}  // namespace Ulvane
