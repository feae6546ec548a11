#pragma once
#include "foundation/BaseComponent.h"
#include "ui/EmojiPattern.h"

#include <set>
#include <string>
#include <string_view>

namespace Ulvane {

// The screen framework's service, set up last: it makes tweens wait until they are played,
// so that every animation starts only when told to, empties the image memory cache at every
// scene load, resolves the pictures that styles and sprite sets name, reads the names of the emoji that have a sprite,
// compiles the emoji pattern and installs the toasts and the loading overlay. Needs the engine. Main thread.
class UIComponent final : public BaseComponent {
public:
    // A JSON array of emoji names, one per sprite of the emoji sprite set.
    static constexpr std::string_view EmojiDataResourceName = "emoji_data";

    static UIComponent& Instance();

    // Empty until set-up has read the resource; kept across unloads.
    const std::set<std::string>& EmojiSet() const { return _emojiSet; }
    // The pattern that finds emoji sequences in a text; compiled by set-up at the latest.
    const EmojiPattern& EmojiRegex() const { return EmojiPattern::Instance(); }

protected:
    std::vector<BaseComponent*> Dependencies() override { return {}; }
    // Turns the tweens' auto-play off; when the emoji set is empty, reads it from the resource
    // (a missing resource is logged and leaves it empty; a malformed one throws
    // ModelConvertExecption and leaves the set as it was).
    void DoSetup() override;
    // Kills every tween without running it to its end.
    void DoUnload() override;

private:
    UIComponent() = default;
    void LoadEmojiSet();

    std::set<std::string> _emojiSet;
};

}  // namespace Ulvane
