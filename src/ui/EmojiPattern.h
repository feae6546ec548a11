#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Ulvane {

// The regular expression that finds whole emoji sequences in a text: keycaps, pictographs
// with an optional variation selector or skin tone, sequences joined by U+200D (gender signs
// included), tag sequences and regional-indicator flag pairs. Compiled once; any thread.
class EmojiPattern {
public:
    // Where a match lies, in UTF-16 units.
    struct Match {
        std::size_t start = 0;
        std::size_t length = 0;
        bool operator==(const Match&) const = default;
    };

    static const EmojiPattern& Instance();
    ~EmojiPattern();
    EmojiPattern(const EmojiPattern&) = delete;
    EmojiPattern& operator=(const EmojiPattern&) = delete;

    // Every match in `text`, in order, without overlaps.
    std::vector<Match> FindAll(std::u16string_view text) const;

private:
    struct Compiled;
    EmojiPattern();
    std::unique_ptr<Compiled> _compiled;
};

}  // namespace Ulvane
