#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// Reads a lyrics file as UTF-8 text lines, whatever encoding it came in. Stateless; any thread.
class LyricsText {
public:
    // The file's lines, without their ends. Throws std::filesystem::filesystem_error when the
    // file is missing, cannot be read or exceeds 64 MB.
    static std::vector<std::string> ReadLines(const std::filesystem::path& path);

    // The bytes as UTF-8: a UTF-8, UTF-16 or UTF-32 byte-order mark names the encoding and is
    // dropped; without one, UTF-8 is kept (its few broken sequences become U+FFFD) and any other
    // text is converted from the encoding it looks like (GB18030 and the like). What cannot be
    // converted becomes U+FFFD; nothing fails. Reads at most the first 64 MB.
    static std::string Decode(std::string_view bytes);

    // Splits at CR, LF and CR LF; an end at the very end makes no further empty line.
    static std::vector<std::string> SplitLines(std::string_view text);
};

}  // namespace Ulvane
