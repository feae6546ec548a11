#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane::Sandbox {

// The pictures the sandbox serves under "/pictures/": round portraits for the accounts and
// square room covers, drawn as PNG on first request so that the module decodes real pictures.
// Any thread.
class Pictures {
public:
    // A portrait: a figure on a disc of `colour` (0xRRGGBB), 128 pixels square.
    void AddPortrait(const std::string& name, std::uint32_t colour);
    // A room cover: a rounded square of `colour` with a stage light, 256 pixels square.
    void AddCover(const std::string& name, std::uint32_t colour);

    // The PNG bytes of `name` ("user_3.png"), or nothing.
    std::optional<std::string> Find(std::string_view name);

private:
    struct Picture {
        bool portrait;
        std::uint32_t colour;
        std::string png;  // drawn once asked for
    };

    std::mutex _mutex;
    std::map<std::string, Picture, std::less<>> _pictures;
};

}  // namespace Ulvane::Sandbox
