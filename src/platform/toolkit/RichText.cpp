#include "platform/toolkit/RichText.h"

#include "platform/toolkit/Utf8Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Ulvane::Platform {
namespace {

// Longer tags are not tags: the scan for '>' stops there, which keeps parsing linear.
constexpr std::size_t kMaxTagLength = 256;

enum Kind : std::uint8_t { kColor, kSize, kIndent, kKinds };
constexpr std::array<std::string_view, kKinds> kNames = {"color", "size", "line-indent"};

struct Token {
    enum class Type : std::uint8_t { Text, Open, Close, Sprite };
    Type type = Type::Text;
    Kind kind = kColor;
    std::size_t begin = 0, end = 0;  // the source text of the token
    Color color;
    float number = 0;
    std::string sprite;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == y;
           });
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned byte = 0;
        const char* from = value.data() + 1 + i * 2;
        const auto result = std::from_chars(from, from + 2, byte, 16);
        if (result.ec != std::errc() || result.ptr != from + 2) {
            return std::nullopt;
        }
        parts[i] = static_cast<float>(byte) / 255.0F;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<float> ParseNumber(std::string_view value, float low, float high) {
    value = Unquote(value);
    if (value.ends_with("px")) {
        value.remove_suffix(2);
    }
    float number = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
    // Out of range ("1e99") is clamped like any huge number.
    if (result.ec == std::errc::result_out_of_range && result.ptr == value.data() + value.size()) {
        return value.starts_with('-') ? low : high;
    }
    if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size() ||
        !std::isfinite(number)) {
        return std::nullopt;
    }
    return std::clamp(number, low, high);
}

// The tag whose body (between '<' and '>') is `body`, or none when it is not one.
std::optional<Token> ParseTag(std::string_view body, const RichText::SpriteLookup& sprites) {
    Token token;
    if (body.starts_with('/')) {
        for (int kind = 0; kind < kKinds; ++kind) {
            if (EqualsIgnoringCase(body.substr(1), kNames[kind])) {
                token.type = Token::Type::Close;
                token.kind = static_cast<Kind>(kind);
                return token;
            }
        }
        return std::nullopt;
    }
    const std::size_t split = body.find_first_of("= ");
    const std::string_view name = body.substr(0, split);
    const std::string_view rest = split == std::string_view::npos ? std::string_view() : body.substr(split);
    if (EqualsIgnoringCase(name, "sprite") && sprites) {
        std::optional<std::string> found;
        if (rest.starts_with('=')) {
            int index = -1;
            const std::string_view digits = Unquote(rest.substr(1));
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (!digits.empty() && result.ec == std::errc() && result.ptr == digits.data() + digits.size() &&
                index >= 0) {
                found = sprites({}, index);
            }
        } else if (rest.starts_with(' ')) {
            std::string_view attribute = rest.substr(rest.find_first_not_of(' '));
            while (!attribute.empty() && attribute.back() == ' ') {
                attribute.remove_suffix(1);
            }
            if (attribute.size() > 5 && EqualsIgnoringCase(attribute.substr(0, 5), "name=")) {
                const std::string_view spriteName = Unquote(attribute.substr(5));
                if (!spriteName.empty() && spriteName.find_first_of("\"' ") == std::string_view::npos) {
                    found = sprites(spriteName, -1);
                }
            }
        }
        if (!found || found->empty()) {
            return std::nullopt;
        }
        token.type = Token::Type::Sprite;
        token.sprite = std::move(*found);
        return token;
    }
    if (!rest.starts_with('=')) {
        return std::nullopt;
    }
    const std::string_view value = rest.substr(1);
    token.type = Token::Type::Open;
    if (EqualsIgnoringCase(name, kNames[kColor])) {
        const auto color = ParseColor(value);
        if (!color) {
            return std::nullopt;
        }
        token.kind = kColor;
        token.color = *color;
    } else if (EqualsIgnoringCase(name, kNames[kSize]) || EqualsIgnoringCase(name, kNames[kIndent])) {
        const bool size = EqualsIgnoringCase(name, kNames[kSize]);
        const auto number =
            size ? ParseNumber(value, 1, RichText::kMaxSize) : ParseNumber(value, 0, RichText::kMaxIndent);
        if (!number) {
            return std::nullopt;
        }
        token.kind = size ? kSize : kIndent;
        token.number = *number;
    } else {
        return std::nullopt;
    }
    return token;
}

std::vector<Token> Tokenize(std::string_view text, const RichText::SpriteLookup& sprites) {
    std::vector<Token> tokens;
    auto addText = [&](std::size_t begin, std::size_t end) {
        if (begin == end) {
            return;
        }
        if (!tokens.empty() && tokens.back().type == Token::Type::Text && tokens.back().end == begin) {
            tokens.back().end = end;
        } else {
            tokens.push_back({.begin = begin, .end = end});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            addText(i, text.size());
            break;
        }
        addText(i, open);
        const std::size_t limit = std::min(text.size(), open + 1 + kMaxTagLength);
        std::size_t close = open + 1;
        while (close < limit && text[close] != '>' && text[close] != '<') {
            ++close;
        }
        std::optional<Token> tag;
        if (close < limit && text[close] == '>') {
            tag = ParseTag(text.substr(open + 1, close - open - 1), sprites);
        }
        if (tag) {
            tag->begin = open;
            tag->end = close + 1;
            tokens.push_back(std::move(*tag));
            i = close + 1;
        } else {
            // Not a tag: the '<' is text, and the scan goes on right after it.
            addText(open, open + 1);
            i = open + 1;
        }
    }
    return tokens;
}

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view input, const SpriteLookup& sprites) {
    const std::string text = Utf8Text::IsValid(input) ? std::string(input) : Utf8Text::Sanitize(input);
    std::vector<Token> tokens = Tokenize(text, sprites);

    // Pair the tags of each kind; whatever stays unpaired is text.
    std::array<std::vector<std::size_t>, kKinds> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (token.type == Token::Type::Open) {
            open[token.kind].push_back(i);
        } else if (token.type == Token::Type::Close) {
            if (open[token.kind].empty()) {
                token.type = Token::Type::Text;
            } else {
                open[token.kind].pop_back();
            }
        }
    }
    for (const auto& unclosed : open) {
        for (const std::size_t i : unclosed) {
            tokens[i].type = Token::Type::Text;
        }
    }

    std::vector<RichTextSpan> spans;
    std::vector<Color> colors;
    std::vector<float> sizes, indents;
    auto current = [&] {
        RichTextSpan span;
        if (!colors.empty()) {
            span.color = colors.back();
        }
        if (!sizes.empty()) {
            span.size = sizes.back();
        }
        if (!indents.empty()) {
            span.lineIndent = indents.back();
        }
        return span;
    };
    for (const Token& token : tokens) {
        switch (token.type) {
            case Token::Type::Text: {
                RichTextSpan span = current();
                const std::string_view piece = std::string_view(text).substr(token.begin, token.end - token.begin);
                if (!spans.empty() && spans.back().sprite.empty() && spans.back().color == span.color &&
                    spans.back().size == span.size && spans.back().lineIndent == span.lineIndent) {
                    spans.back().text += piece;
                } else {
                    span.text = piece;
                    spans.push_back(std::move(span));
                }
                break;
            }
            case Token::Type::Open:
                if (token.kind == kColor) {
                    colors.push_back(token.color);
                } else {
                    (token.kind == kSize ? sizes : indents).push_back(token.number);
                }
                break;
            case Token::Type::Close:
                (token.kind == kColor ? static_cast<void>(colors.pop_back())
                                      : static_cast<void>((token.kind == kSize ? sizes : indents).pop_back()));
                break;
            case Token::Type::Sprite: {
                RichTextSpan span = current();
                span.sprite = token.sprite;
                spans.push_back(std::move(span));
                break;
            }
        }
    }
    return spans;
}

std::string RichText::PlainText(std::string_view text, const SpriteLookup& sprites) {
    std::string plain;
    for (const auto& span : Parse(text, sprites)) {
        plain += span.text;
    }
    return plain;
}

}  // namespace Ulvane::Platform
