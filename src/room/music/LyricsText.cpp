#include "room/music/LyricsText.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace Ulvane {

namespace {

// ICU counts in 32 bits; no lyrics file comes near this.
constexpr std::size_t MaxBytes = std::size_t{64} << 20;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
struct DetectorCloser {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

// Unconvertible and broken sequences become U+FFFD, the converter's default, unless `strict`
// asks for a failure.
std::u16string ToUtf16(std::string_view bytes, const char* charset, bool strict, UErrorCode& status) {
    const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(charset, &status));
    if (strict) {
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    if (U_FAILURE(status)) {
        return {};
    }
    std::u16string text(bytes.size() * 2 + 1, u'\0');
    auto length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                                static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        text.assign(static_cast<std::size_t>(length) + 1, u'\0');
        length = ucnv_toUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()), bytes.data(),
                               static_cast<int32_t>(bytes.size()), &status);
    }
    text.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return text;
}

std::string ToUtf8(const std::u16string& text, UErrorCode& status) {
    std::string result(text.size() * 3, '\0');
    int32_t length = 0;
    u_strToUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    result.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return result;
}

// The bytes in `charset` as UTF-8; "" with a failed status when ICU does not know it.
std::string Convert(std::string_view bytes, const char* charset, UErrorCode& status, bool strict = false) {
    const auto text = ToUtf16(bytes, charset, strict, status);
    return U_SUCCESS(status) ? ToUtf8(text, status) : std::string();
}

std::string RepairUtf8(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    auto text = Convert(bytes, "UTF-8", status);
    return U_SUCCESS(status) ? text : std::string();
}

// Whether text without a byte-order mark reads as UTF-8: nothing broken, or so little beside
// much good UTF-8 that it is damage rather than another encoding.
bool LooksLikeUtf8(std::string_view bytes, bool& clean) {
    int32_t valid = 0;
    int32_t broken = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < length;) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(data, i, length, c);
        ++(c < 0 ? broken : valid);
    }
    clean = broken == 0;
    return broken == 0 || valid > broken * 10;
}

// How much of a double-byte Chinese text reads as everyday characters in either encoding:
// the share of its two-byte characters that fall in the encoding's common block (punctuation
// and the level-one characters). Big5 text also reads as valid GB18030, but as rare characters
// and symbols, and GB text as Big5 the same way, so the better share tells them apart.
struct CommonShares {
    double gb = 0;
    double big5 = 0;
};

CommonShares CommonCharacterShares(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t pairs = 0, gb = 0, big5 = 0;
    for (std::size_t i = 0; i + 1 < bytes.size();) {
        const auto lead = byte(i);
        if (lead < 0x81 || lead == 0xFF) {
            ++i;
            continue;
        }
        const auto trail = byte(i + 1);
        ++pairs;
        // GB2312: punctuation A1–A3, characters B0–F7, both with trails A1–FE.
        gb += ((lead >= 0xA1 && lead <= 0xA3) || (lead >= 0xB0 && lead <= 0xF7)) && trail >= 0xA1 && trail <= 0xFE;
        // Big5: punctuation A140–A3BF and the frequent characters A440–C67E.
        const auto code = lead << 8 | trail;
        big5 +=
            code >= 0xA140 && code <= 0xC67E && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
        // A GB18030 four-byte sequence is two pairs here; its second half counts as uncommon.
        i += 2;
    }
    if (pairs == 0) {
        return {};
    }
    return {static_cast<double>(gb) / static_cast<double>(pairs),
            static_cast<double>(big5) / static_cast<double>(pairs)};
}

bool ConvertsStrictly(std::string_view bytes, const char* charset) {
    UErrorCode status = U_ZERO_ERROR;
    Convert(bytes, charset, status, true);
    return U_SUCCESS(status);
}

// The detector's guess for text that is not UTF-8, or "". A short text gives it too little to
// tell one encoding from another, and it then tends to name a European one; our songs are
// Chinese, so a weak guess yields to GB18030 or Big5 when the bytes are valid in one of them:
// the one whose text reads as everyday characters, GB18030 when both read alike.
std::string DetectCharset(std::string_view bytes) {
    constexpr int32_t SureConfidence = 50;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status)) {
        return {};
    }
    ucsdet_setText(detector.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    const auto* match = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || match == nullptr) {
        return {};
    }
    const char* name = ucsdet_getName(match, &status);
    const auto confidence = ucsdet_getConfidence(match, &status);
    if (U_FAILURE(status) || name == nullptr) {
        return {};
    }
    if (confidence < SureConfidence) {
        const bool gb = ConvertsStrictly(bytes, "GB18030");
        const bool big5 = ConvertsStrictly(bytes, "Big5");
        if (gb && big5) {
            const auto shares = CommonCharacterShares(bytes);
            return shares.big5 > shares.gb ? "Big5" : "GB18030";
        }
        if (gb) {
            return "GB18030";
        }
        if (big5) {
            return "Big5";
        }
    }
    return name;
}

}  // namespace

std::string LyricsText::Decode(std::string_view bytes) {
    bytes = bytes.substr(0, MaxBytes);
    struct Mark {
        std::string_view bytes;
        const char* charset;
    };
    // UTF-32 LE before UTF-16 LE: its mark begins with the other's.
    static constexpr Mark marks[] = {
        {"\xEF\xBB\xBF", "UTF-8"},
        {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
        {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
        {"\xFF\xFE", "UTF-16LE"},
        {"\xFE\xFF", "UTF-16BE"},
    };
    for (const auto& mark : marks) {
        if (StartsWith(bytes, mark.bytes)) {
            UErrorCode status = U_ZERO_ERROR;
            auto text = Convert(bytes.substr(mark.bytes.size()), mark.charset, status);
            return U_SUCCESS(status) ? text : RepairUtf8(bytes);
        }
    }
    bool clean = false;
    if (LooksLikeUtf8(bytes, clean)) {
        return clean ? std::string(bytes) : RepairUtf8(bytes);
    }
    if (const auto charset = DetectCharset(bytes); !charset.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        auto text = Convert(bytes, charset.c_str(), status);
        if (U_SUCCESS(status)) {
            return text;
        }
    }
    return RepairUtf8(bytes);
}

std::vector<std::string> LyricsText::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

std::vector<std::string> LyricsText::ReadLines(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw std::filesystem::filesystem_error("cannot read lyrics", path,
                                                std::make_error_code(std::errc::is_a_directory));
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::filesystem::filesystem_error("cannot open lyrics", path,
                                                std::error_code(errno != 0 ? errno : ENOENT, std::generic_category()));
    }
    std::string bytes;
    char buffer[65536];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > MaxBytes) {
            throw std::filesystem::filesystem_error("lyrics too large", path,
                                                    std::make_error_code(std::errc::file_too_large));
        }
    }
    if (file.bad()) {
        throw std::filesystem::filesystem_error("cannot read lyrics", path, std::make_error_code(std::errc::io_error));
    }
    return SplitLines(Decode(bytes));
}

}  // namespace Ulvane
