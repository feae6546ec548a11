// Feeds arbitrary bytes to the rich-text reader that chat lines, names and marquees go through,
// with a sprite set that knows a few names.
//   build/dev/tests/fuzz/fuzz_rich_text -max_total_time=60
#include "platform/toolkit/RichText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Ulvane::Platform::RichText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RichText::SpriteLookup sprites = [](std::string_view set, std::string_view name,
                                              int index) -> std::optional<std::string> {
        if (set.empty() && (name == "smile" || (name.empty() && index >= 0 && index < 3))) {
            return std::string("smile");
        }
        return std::nullopt;
    };
    (void)RichText::Parse(text);
    (void)RichText::Parse(text, sprites);
    (void)RichText::PlainText(text, sprites);
    return 0;
}
