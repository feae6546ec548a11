#pragma once
#include "room/api/Gift3DData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

class ImageProvider;

// The shared vocabulary of the chat lines. Main thread.
struct MessageText {
    static constexpr std::string_view Highlight = "<color=#FFE500>";
    static constexpr std::string_view MentionColor = "#FF8376";
    static constexpr int NameLimit = 100;  // UTF-16 units of a text with emoji
    static constexpr std::string_view SystemIcon = "GUI_karaoke_system_message";

    // A user's name or text with its emoji as sprites, cut at `NameLimit` when it holds any.
    static std::string Emoji(std::string_view text);
    // "name <size=150%><sprite="gift" name="sprite">" of a catalogue entry.
    static std::string Gift(const Gift3DData& gift);
    // A picture from an address (no placeholder), or the system icon of the common or the
    // default package.
    static std::shared_ptr<const ImageProvider> Url(std::string url);
    static std::shared_ptr<const ImageProvider> System(bool common);
};

}  // namespace Ulvane
