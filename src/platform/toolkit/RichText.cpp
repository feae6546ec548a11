/*
 * Turns marked-up text into a flat list of spans that carry their own colour, size and indent.
 * Parsing takes three passes: cut the text into tokens, pair opening with closing tags, then walk
 * the tokens with one stack of open values per kind of tag. The passes must run in this order,
 * since the last one pops its stacks without checking them and relies on the pairing. Whatever
 * fails to parse as a tag stays in the output as ordinary text, so bad markup is shown rather than
 * reported.
 */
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
// Relative sizes beyond this are clamped like absolute ones.
constexpr float kMaxPercent = 1000;

// The values index `kNames` and the stacks of open tags, so both lists keep this order and
// `kKinds` stays last as the count.
enum Kind : std::uint8_t { kColor, kSize, kIndent, kKinds };
constexpr std::array<std::string_view, kKinds> kNames = {"color", "size", "line-indent"};

// `begin` and `end` are byte offsets into the text being parsed. Tags keep them too, because a
// closing tag without a partner is turned back into text and must show its source. The other
// fields have meaning only for the token types that set them.
struct Token {
    enum class Type : std::uint8_t { Text, Open, Close, Sprite };
    Type type = Type::Text;
    Kind kind = kColor;
    std::size_t begin = 0, end = 0;  // the source text of the token
    Color color;
    float number = 0;
    bool percent = false;  // a size relative to the enclosing one
    std::string sprite;
    std::string spriteSet;
};

// Lowers only `a`, and only ASCII letters, so `b` must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == y;
           });
}

// Quotes around a value go; so does a lone one at either end, as in the stored `name=x"`.
std::string_view Unquote(std::string_view value) {
    const auto quote = [](char c) { return c == '"' || c == '\''; };
    if (!value.empty() && quote(value.front())) {
        value.remove_prefix(1);
    }
    // Checked again because a value of one lone quote is already empty after the first step.
    if (!value.empty() && quote(value.back())) {
        value.remove_suffix(1);
    }
    return value;
}

// The attributes after a tag's name: `key=value` pairs split at spaces, values unquoted. None
// when a pair is malformed (no '=', an empty key, a quote inside a value).
std::optional<std::vector<std::pair<std::string_view, std::string_view>>> Attributes(std::string_view rest) {
    // The views point into the tag's text and are valid only as long as it is.
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    while (true) {
        const auto start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            return attributes;
        }
        rest.remove_prefix(start);
        const auto end = std::min(rest.find(' '), rest.size());
        const std::string_view pair = rest.substr(0, end);
        // Only the first '=' splits, so `a=b=c` has the key `a` and the value `b=c`.
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            return std::nullopt;
        }
        const std::string_view value = Unquote(pair.substr(equals + 1));
        // Quotes do not protect spaces: `name="a b"` is cut into `name="a` and `b"`, and the
        // second piece, having no '=', rejects the whole tag.
        if (value.find_first_of("\"'") != std::string_view::npos) {
            return std::nullopt;
        }
        attributes.emplace_back(pair.substr(0, equals), value);
        rest.remove_prefix(end);
    }
}

std::optional<int> ParseIndex(std::string_view digits) {
    int index = -1;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The digits must fill the whole value: "12" gives 12, while "", "12a", "-1" and a number too
    // large for an int give none.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() || index < 0) {
        return std::nullopt;
    }
    return index;
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts at 1 and is replaced only by the nine-character form. "#FF8000" gives 1, about
    // 0.5, 0 and 1.
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned byte = 0;
        const char* from = value.data() + 1 + i * 2;
        const auto result = std::from_chars(from, from + 2, byte, 16);
        // Checking the end pointer rejects a pair such as "1G", where parsing succeeds but stops
        // after one digit.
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
    // `from_chars` also accepts "inf" and "nan"; these are refused here, before the clamp, which
    // would let a NaN through.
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
        // Sprites are not in `kNames`, so `</sprite>` is text. The name must match exactly,
        // without spaces around it.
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
    // Without a lookup a sprite tag falls through to the checks below, matches none of the names
    // there and stays text.
    if (EqualsIgnoringCase(name, "sprite") && sprites) {
        // <sprite=N>, <sprite name="NAME"> or <sprite="SET" name="NAME"|index=N>.
        std::string_view set;
        std::string_view spriteName;
        std::optional<int> index;
        std::string_view tail = rest;
        if (rest.starts_with('=')) {
            const auto space = std::min(rest.find(' '), rest.size());
            const std::string_view value = rest.substr(1, space - 1);
            tail = rest.substr(space);
            // Quotes decide the meaning: `<sprite="3" name="a">` names the set "3", while
            // `<sprite=3>` is index 3.
            if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
                set = Unquote(value);
                if (set.empty() || set.find_first_of("\"'") != std::string_view::npos) {
                    return std::nullopt;
                }
            } else {
                index = ParseIndex(value);
                if (!index) {
                    return std::nullopt;
                }
            }
        }
        const auto attributes = Attributes(tail);
        if (!attributes) {
            return std::nullopt;
        }
        // Exactly one name or one index may be given, counting an index after the tag's '='. A
        // second one, an empty name or an unknown key rejects the tag.
        for (const auto& [key, value] : *attributes) {
            if (EqualsIgnoringCase(key, "name") && !value.empty() && spriteName.empty() && !index) {
                spriteName = value;
            } else if (EqualsIgnoringCase(key, "index") && spriteName.empty() && !index) {
                index = ParseIndex(value);
                if (!index) {
                    return std::nullopt;
                }
            } else {
                return std::nullopt;
            }
        }
        if (spriteName.empty() && !index) {
            return std::nullopt;
        }
        // The lookup has the last word: a sprite it does not know leaves the tag visible as text.
        // -1 tells it to go by name.
        const std::optional<std::string> found = sprites(set, spriteName, index.value_or(-1));
        if (!found || found->empty()) {
            return std::nullopt;
        }
        token.type = Token::Type::Sprite;
        token.sprite = *found;
        token.spriteSet = set;
        return token;
    }
    // The '=' must follow the name directly, so `<b>` and `<color =#FF0000>` are text.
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
        const std::string_view unquoted = Unquote(value);
        // Only sizes may be relative; `line-indent=10%` fails in `ParseNumber` at the '%' and
        // stays text.
        const bool percent = size && unquoted.ends_with('%');
        const auto number = percent ? ParseNumber(unquoted.substr(0, unquoted.size() - 1), 1, kMaxPercent)
                            : size  ? ParseNumber(value, 1, RichText::kMaxSize)
                                    : ParseNumber(value, 0, RichText::kMaxIndent);
        if (!number) {
            return std::nullopt;
        }
        token.kind = size ? kSize : kIndent;
        token.number = *number;
        token.percent = percent;
    } else {
        return std::nullopt;
    }
    return token;
}

// The tokens cover the whole text in order and without gaps, so no byte of the input is lost,
// whatever the markup.
std::vector<Token> Tokenize(std::string_view text, const RichText::SpriteLookup& sprites) {
    std::vector<Token> tokens;
    auto addText = [&](std::size_t begin, std::size_t end) {
        if (begin == end) {
            return;
        }
        // Joins touching pieces: "a<b" arrives as "a", "<" and "b" but becomes one token.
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
        // The '>' must lie within this window, so a tag's body has at most 255 bytes.
        const std::size_t limit = std::min(text.size(), open + 1 + kMaxTagLength);
        std::size_t close = open + 1;
        // Another '<' ends the attempt too, so in "<a <size=20>" the real tag is still found on
        // the next round.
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
    // Token offsets refer to this copy, not to `input`, which may differ after sanitizing. In
    // valid UTF-8 the bytes of '<' and '>' occur only as those characters, so cutting there splits
    // no character.
    const std::string text = Utf8Text::IsValid(input) ? std::string(input) : Utf8Text::Sanitize(input);
    std::vector<Token> tokens = Tokenize(text, sprites);

    // Pair the tags of each kind: a closing tag without an opening one is text; an opening tag
    // never closed lasts to the end.
    std::array<std::vector<std::size_t>, kKinds> open;
    // Each kind is paired by itself, so tags may overlap: in
    // `<color=#FF0000>a<size=20>b</color>c</size>` the "c" keeps size 20 but loses the colour.
    // Afterwards every token still marked Close has an earlier Open of its kind.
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

    std::vector<RichTextSpan> spans;
    // A size is absolute, or a factor of the element's size while no absolute one encloses it.
    struct Size {
        std::optional<float> absolute;
        float factor = 1;
    };
    std::vector<Color> colors;
    std::vector<Size> sizes;
    std::vector<float> indents;
    // The innermost open tag of each kind wins; a kind with no open tag leaves the span's default.
    auto current = [&] {
        RichTextSpan span;
        if (!colors.empty()) {
            span.color = colors.back();
        }
        if (!sizes.empty()) {
            span.size = sizes.back().absolute;
            span.sizeFactor = sizes.back().factor;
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
                // Text with unchanged formatting joins the previous span, so "a<size=20></size>b"
                // gives one span "ab". A sprite span takes no text.
                if (!spans.empty() && spans.back().sprite.empty() && spans.back().color == span.color &&
                    spans.back().size == span.size && spans.back().sizeFactor == span.sizeFactor &&
                    spans.back().lineIndent == span.lineIndent) {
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
                } else if (token.kind == kIndent) {
                    indents.push_back(token.number);
                } else if (!token.percent) {
                    sizes.push_back({.absolute = token.number});
                } else {
                    // Percentages multiply through nested tags: 150% inside size 20 gives an
                    // absolute 30, and 50% inside 200% gives the factor 1. A factor is not clamped
                    // here, because the element's size is not known yet.
                    const Size outer = sizes.empty() ? Size{} : sizes.back();
                    const float factor = token.number / 100;
                    sizes.push_back(outer.absolute ? Size{.absolute = std::clamp(*outer.absolute * factor, 1.0F,
                                                                                 RichText::kMaxSize)}
                                                   : Size{.factor = outer.factor * factor});
                }
                break;
            // The pairing pass guarantees an entry to pop here; on an empty vector `pop_back`
            // would be undefined.
            case Token::Type::Close:
                if (token.kind == kColor) {
                    colors.pop_back();
                } else {
                    (token.kind == kSize ? static_cast<void>(sizes.pop_back()) : indents.pop_back());
                }
                break;
            // A sprite gets a span of its own with the formatting around it and no text, so equal
            // sprites in a row stay separate.
            case Token::Type::Sprite: {
                RichTextSpan span = current();
                span.sprite = token.sprite;
                span.spriteSet = token.spriteSet;
                spans.push_back(std::move(span));
                break;
            }
        }
    }
    return spans;
}

std::string RichText::PlainText(std::string_view text, const SpriteLookup& sprites) {
    std::string plain;
    // Sprites add nothing, as their spans have no text, while rejected tags appear as written. The
    // result therefore depends on passing the same lookup as for display.
    for (const auto& span : Parse(text, sprites)) {
        plain += span.text;
    }
    return plain;
}

}  // namespace Ulvane::Platform
