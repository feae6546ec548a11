#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane::Sandbox {

// The pictures the sandbox serves under "/pictures/": round portraits for the accounts and
// square room covers, drawn at start as PNG so that the module decodes real pictures.
class Pictures {
public:
    // A portrait: a figure on a disc of `colour` (0xRRGGBB), 128 pixels square.
    void AddPortrait(const std::string& name, std::uint32_t colour);
    // A room cover: a rounded square of `colour` with a stage light, 256 pixels square.
    void AddCover(const std::string& name, std::uint32_t colour);

    // The PNG bytes of `name` ("user_3.png"), or nothing.
    std::optional<std::string_view> Find(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> _pictures;
};

}  // namespace Ulvane::Sandbox
