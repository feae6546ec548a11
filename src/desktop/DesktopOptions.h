#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {

// What the desktop host was asked to do, from its command line.
struct DesktopOptions {
    static constexpr int DefaultPort = 18230;

    int user = 1;                   // sample account 1 to 12
    std::string scene = "karaoke";  // karaoke, chat, private, solo, live, garden or avatar
    std::optional<int> room;        // a sample room other than the scene's default
    float width = 375;              // window size in layout units
    float height = 812;
    int port = DefaultPort;    // the sandbox's HTTP port on 127.0.0.1
    std::string data = "out";  // the sandbox keeps files under DIR/sandbox, account N under DIR/user-N
    bool sandboxOnly = false;  // run only the sandbox, in the foreground
    bool headless = false;     // draw off screen
    bool drive = false;        // take driver commands on standard input
    bool demo = false;         // two accounts meet and one sings, in programs of their own
    std::string mic;           // a sound file in place of the microphone; empty: the sound card
    std::string speaker;       // a WAV file that receives what the speaker would play
    std::string camera;        // a video file in place of the camera; empty: a moving test picture
    // Options that were recognised but are not served by this build, with why; the program goes on.
    std::vector<std::string> notices;
};

// The scenes of `--scene`, in the order the help lists them.
inline const std::vector<std::string>& DesktopScenes() {
    static const std::vector<std::string> scenes{"karaoke", "chat", "private", "solo", "live", "garden", "avatar"};
    return scenes;
}

}  // namespace Ulvane
