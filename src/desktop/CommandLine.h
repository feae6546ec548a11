#pragma once
#include "desktop/DesktopOptions.h"

#include <optional>
#include <string>

namespace Ulvane {

// Reads the desktop host's command line. An unknown option is reported in `notices` and
// skipped, so the program goes on; a bad value (a user outside 1 to 12, a size that is not
// WxH) or --help ends it with `exitCode` and the text to print.
class CommandLine {
public:
    struct Parsed {
        std::optional<DesktopOptions> options;  // set when the program should run
        int exitCode = 0;
        std::string output;  // --help's text (standard output) or the error (standard error)
    };

    static Parsed Parse(int argc, const char* const* argv);
};

}  // namespace Ulvane
