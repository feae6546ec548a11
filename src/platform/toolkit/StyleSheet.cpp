/*
 * Turns style sheet text into rules and variables, and works out the declarations that apply to an
 * element. `Parse` stores each declaration as text; `Cascade` picks the matching rules, orders
 * them and runs their text through `ParseDeclaration`, which inline declarations use as well. That
 * function first replaces variables, then sends the value to a longhand setter or to a shorthand
 * helper that fills several longhands. The setters come from the property list and choose a
 * `ParseValue` overload by the member's type. Variables come from the caller of `Cascade`, which
 * does not read those stored in the sheets.
 */
#include "platform/toolkit/StyleSheet.h"

#include "platform/base/AsciiLower.h"
#include "platform/toolkit/Element.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace Ulvane::Platform {
namespace {

// Ends the recursion of `Substitute` when variables refer to each other in a circle, such as `--a:
// var(--b)` with `--b: var(--a)`.
constexpr int kMaxVariableDepth = 8;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits on white space outside parentheses.
std::vector<std::string_view> Words(std::string_view text) {
    // The words are views into `text`, so they must not outlive it. Because spaces inside
    // parentheses do not split, "2px rgba(0, 0, 0, 0.5)" gives two words.
    std::vector<std::string_view> words;
    std::size_t start = std::string_view::npos;
    int depth = 0;
    // Runs one step past the end with a pretend space, so that the last word is added by the same
    // branch as the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char c = end ? ' ' : text[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (IsSpace(c) && depth <= 0) {
            if (start != std::string_view::npos) {
                words.push_back(text.substr(start, i - start));
                start = std::string_view::npos;
            }
        } else if (start == std::string_view::npos) {
            start = i;
        }
    }
    return words;
}

// Accepts the text only when the whole of it is a number: "12em" stops at the "e" and fails. `out`
// may have been written even when the result is false, so callers should use it only on success.
bool ParseNumber(std::string_view text, float& out) {
    // `std::from_chars` does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end && !text.empty();
}

// The unit is optional for plain numbers, so "12" and "12px" both give 12. The suffix is matched
// in lower case only.
bool ParseValue(std::string_view text, float& out) {
    if (text.ends_with("px")) {
        text.remove_suffix(2);
    }
    return ParseNumber(text, out);
}

// Whole numbers take neither a unit nor a sign: "3px" and "-1" are refused.
bool ParseValue(std::string_view text, int& out) {
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end && !text.empty() && out >= 0;
}

// A number without a unit counts as px: "8" gives `Px(8)`, while "50%" gives `Percent(50)`, which
// stays a percentage until layout supplies a reference. `out` is written only on success.
bool ParseValue(std::string_view text, Length& out) {
    if (AsciiLower(text) == "auto") {
        out = Length::Auto();
        return true;
    }
    float number = 0;
    if (text.ends_with('%')) {
        if (!ParseNumber(text.substr(0, text.size() - 1), number)) {
            return false;
        }
        out = Length::Percent(number);
        return true;
    }
    if (!ParseValue(text, number)) {
        return false;
    }
    out = Length::Px(number);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Accepts a colour name, a hex form of 3, 4, 6 or 8 digits, or rgb()/rgba() with commas. Matching
// is done on a lower-case copy, so case does not matter. `out` is written only on success.
bool ParseValue(std::string_view text, Color& out) {
    const std::string lower = AsciiLower(text);
    static const std::pair<const char*, Color> kNames[] = {
        {"transparent", {0, 0, 0, 0}}, {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},         {"green", {0, 0.5F, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},      {"gray", {0.5F, 0.5F, 0.5F, 1}}, {"grey", {0.5F, 0.5F, 0.5F, 1}},
    };
    for (const auto& [name, color] : kNames) {
        if (lower == name) {
            out = color;
            return true;
        }
    }
    if (lower.starts_with('#')) {
        const std::string_view hex = std::string_view(lower).substr(1);
        std::vector<float> parts;
        // Short forms have one digit per channel, long ones two. Lengths that fit neither are
        // refused just below, before any digit is read.
        const std::size_t width = hex.size() <= 4 ? 1 : 2;
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) {
            return false;
        }
        for (std::size_t i = 0; i < hex.size(); i += width) {
            const int high = HexDigit(hex[i]);
            // With a width of 1 this reads the same digit again, which doubles it: in "#f80" the 8
            // becomes 0x88, or 136, and the channel 136 / 255 = 0.533.
            const int low = HexDigit(hex[i + width - 1]);
            if (high < 0 || low < 0) {
                return false;
            }
            parts.push_back(static_cast<float>(high * 16 + low) / 255.0F);
        }
        // Three channels mean no alpha was given, so the colour is opaque.
        out = {parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0F};
        return true;
    }
    const bool rgba = lower.starts_with("rgba(");
    if ((rgba || lower.starts_with("rgb(")) && lower.ends_with(')')) {
        std::string_view inner = std::string_view(lower).substr(rgba ? 5 : 4);
        inner.remove_suffix(1);
        float parts[4] = {0, 0, 0, 1};
        std::size_t count = 0;
        // Stops after four numbers. A fifth stays in `inner`, and the check after the loop then
        // refuses the value.
        while (!inner.empty() && count < 4) {
            const std::size_t comma = inner.find(',');
            if (!ParseNumber(Trim(inner.substr(0, comma)), parts[count])) {
                return false;
            }
            ++count;
            inner = comma == std::string_view::npos ? std::string_view() : inner.substr(comma + 1);
        }
        if (count != (rgba ? 4U : 3U) || !inner.empty()) {
            return false;
        }
        // The colour channels are written from 0 to 255 but alpha from 0 to 1, so only the first
        // three are divided: rgba(255, 51, 0, 0.5) gives 1, 0.2, 0, 0.5. Only alpha is clamped.
        out = {parts[0] / 255.0F, parts[1] / 255.0F, parts[2] / 255.0F, std::clamp(parts[3], 0.0F, 1.0F)};
        return true;
    }
    return false;
}

// Reads a string property such as the background image. "none" gives an empty string; otherwise a
// url() wrapper is removed first and then one matching pair of quotes, so `url("a.png")`,
// `"a.png"` and `a.png` all give a.png. The letters keep their case, since only the "none" test
// uses a lower-case copy. This overload accepts any text.
bool ParseValue(std::string_view text, std::string& out) {
    if (AsciiLower(text) == "none") {
        out.clear();
        return true;
    }
    if (text.starts_with("url(") && text.ends_with(')')) {
        text = Trim(text.substr(4, text.size() - 5));
    }
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    out = std::string(text);
    return true;
}

// Names in `table` must be in lower case, because only the text is lowered before comparing. `T`
// is deduced from `out`, which lets callers write the table as plain braces. `out` stays as it was
// when no name matches.
template <typename T>
bool Keyword(std::string_view text, T& out, std::initializer_list<std::pair<const char*, T>> table) {
    const std::string lower = AsciiLower(text);
    for (const auto& [name, value] : table) {
        if (lower == name) {
            out = value;
            return true;
        }
    }
    return false;
}

bool ParseValue(std::string_view text, Display& out) {
    return Keyword(text, out, {{"flex", Display::Flex}, {"none", Display::None}});
}
bool ParseValue(std::string_view text, Visibility& out) {
    return Keyword(text, out, {{"visible", Visibility::Visible}, {"hidden", Visibility::Hidden}});
}
bool ParseValue(std::string_view text, Position& out) {
    return Keyword(text, out, {{"relative", Position::Relative}, {"absolute", Position::Absolute}});
}
bool ParseValue(std::string_view text, FlexDirection& out) {
    return Keyword(text, out,
                   {{"row", FlexDirection::Row},
                    {"row-reverse", FlexDirection::RowReverse},
                    {"column", FlexDirection::Column},
                    {"column-reverse", FlexDirection::ColumnReverse}});
}
bool ParseValue(std::string_view text, FlexWrap& out) {
    return Keyword(text, out,
                   {{"nowrap", FlexWrap::NoWrap}, {"wrap", FlexWrap::Wrap}, {"wrap-reverse", FlexWrap::WrapReverse}});
}
bool ParseValue(std::string_view text, Justify& out) {
    return Keyword(text, out,
                   {{"flex-start", Justify::FlexStart},
                    {"start", Justify::FlexStart},
                    {"flex-end", Justify::FlexEnd},
                    {"end", Justify::FlexEnd},
                    {"center", Justify::Center},
                    {"space-between", Justify::SpaceBetween},
                    {"space-around", Justify::SpaceAround},
                    {"space-evenly", Justify::SpaceEvenly}});
}
// align-items, align-self and align-content share this type, so each of them accepts every word
// here, including "auto" and "space-between".
bool ParseValue(std::string_view text, Align& out) {
    return Keyword(text, out,
                   {{"auto", Align::Auto},
                    {"normal", Align::Stretch},
                    {"flex-start", Align::FlexStart},
                    {"start", Align::FlexStart},
                    {"flex-end", Align::FlexEnd},
                    {"end", Align::FlexEnd},
                    {"center", Align::Center},
                    {"stretch", Align::Stretch},
                    {"baseline", Align::Baseline},
                    {"space-between", Align::SpaceBetween},
                    {"space-around", Align::SpaceAround},
                    {"space-evenly", Align::SpaceEvenly}});
}
bool ParseValue(std::string_view text, Overflow& out) {
    return Keyword(text, out,
                   {{"visible", Overflow::Visible}, {"hidden", Overflow::Hidden}, {"scroll", Overflow::Scroll}});
}
// The text is compared as a whole, so "100% 100%" matches only with exactly one space between the
// two parts.
bool ParseValue(std::string_view text, ImageFit& out) {
    return Keyword(text, out,
                   {{"fill", ImageFit::Fill},
                    {"100% 100%", ImageFit::Fill},
                    {"contain", ImageFit::Contain},
                    {"cover", ImageFit::Cover}});
}
bool ParseValue(std::string_view text, TextAlign& out) {
    return Keyword(text, out, {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
}
bool ParseValue(std::string_view text, FontWeight& out) {
    return Keyword(text, out, {{"normal", FontWeight::Normal}, {"bold", FontWeight::Bold}});
}
bool ParseValue(std::string_view text, WhiteSpace& out) {
    return Keyword(text, out, {{"normal", WhiteSpace::Normal}, {"nowrap", WhiteSpace::NoWrap}});
}
bool ParseValue(std::string_view text, TextMarkup& out) {
    return Keyword(text, out, {{"plain", TextMarkup::Plain}, {"rich", TextMarkup::Rich}});
}

using Setter = bool (*)(std::string_view, StyleDeclarations&);

// One member per longhand name, generated from the property list.
const std::map<std::string, Setter, std::less<>>& Longhands() {
    // Built once, on first use. `std::less<>` allows lookup by string view or C string without
    // making a `std::string`. Each setter parses into a local value and stores it only on success,
    // so a bad value leaves the earlier declaration in place. A property of a new type needs its
    // own `ParseValue` overload, or this table does not compile.
    static const std::map<std::string, Setter, std::less<>> table = {
#define ULVANE_STYLE_SETTER(type, member, css, initial, layout) \
    {css, [](std::string_view text, StyleDeclarations& out) {   \
         type value{};                                          \
         if (!ParseValue(text, value)) {                        \
             return false;                                      \
         }                                                      \
         out.member = std::move(value);                         \
         return true;                                           \
     }},
        ULVANE_STYLE_PROPERTIES(ULVANE_STYLE_SETTER)
#undef ULVANE_STYLE_SETTER
    };
    return table;
}

// Sets the four longhands "<prefix>top<suffix>" ... from one to four values, as CSS boxes do.
bool FourSides(std::string_view value, std::string_view prefix, std::string_view suffix, StyleDeclarations& out,
               bool corners = false) {
    // Splitting by `Words` keeps a colour such as "rgb(1, 2, 3)" together as one side's value.
    const auto words = Words(value);
    if (words.empty() || words.size() > 4) {
        return false;
    }
    const std::size_t n = words.size();
    // top, right, bottom, left (corners: top-left, top-right, bottom-right, bottom-left)
    const std::string_view values[4] = {words[0], words[n > 1 ? 1 : 0], words[n > 2 ? 2 : 0],
                                        words[n > 3   ? 3
                                              : n > 1 ? 1
                                                      : 0]};
    const char* sides[4] = {"top", "right", "bottom", "left"};
    const char* cornerNames[4] = {"top-left", "top-right", "bottom-right", "bottom-left"};
    // Works on a copy, so that when the third side is bad the first two are not left behind in
    // `out`.
    StyleDeclarations staged = out;
    for (int i = 0; i < 4; ++i) {
        // The pieces must spell a longhand name: "border-", "top" and "-width" give
        // "border-top-width". For "inset" both prefix and suffix are empty, which leaves "top"
        // itself.
        const std::string name = fmt::format("{}{}{}", prefix, corners ? cornerNames[i] : sides[i], suffix);
        const auto setter = Longhands().find(name);
        if (setter == Longhands().end() || !setter->second(values[i], staged)) {
            return false;
        }
    }
    out = staged;
    return true;
}

// Sets two longhands from one or two values; a single value serves both, since the first word is
// then also the last. "4px 8px" for "gap" gives a row gap of 4 and a column gap of 8. `first` and
// `second` must be names in the longhand table, because the lookups are used without a check.
bool Pair(std::string_view value, const char* first, const char* second, StyleDeclarations& out) {
    const auto words = Words(value);
    if (words.empty() || words.size() > 2) {
        return false;
    }
    StyleDeclarations staged = out;
    if (!Longhands().find(first)->second(words[0], staged) || !Longhands().find(second)->second(words.back(), staged)) {
        return false;
    }
    out = staged;
    return true;
}

// Expands the "flex" shorthand into grow, shrink and basis. The three members are assigned only
// after the whole value has been accepted, so a bad value changes nothing.
bool Flex(std::string_view value, StyleDeclarations& out) {
    const std::string lower = AsciiLower(value);
    if (lower == "none") {
        out.flexGrow = 0.0F, out.flexShrink = 0.0F, out.flexBasis = Length::Auto();
        return true;
    }
    if (lower == "auto") {
        out.flexGrow = 1.0F, out.flexShrink = 1.0F, out.flexBasis = Length::Auto();
        return true;
    }
    // <grow> [<shrink>] [<basis>], or a lone <basis> meaning "1 1 <basis>".
    const auto words = Words(value);
    float numbers[2] = {1, 1};
    std::size_t count = 0;
    // Takes up to two leading plain numbers. A word with a unit, such as "30%", is not a plain
    // number and ends the run, leaving it to be read as the basis.
    while (count < 2 && count < words.size() && ParseNumber(words[count], numbers[count])) {
        ++count;
    }
    // When a number is given without a basis, the basis is 0% and not auto: "2" gives grow 2,
    // shrink 1, basis 0%.
    Length basis = count == 0 ? Length::Auto() : Length::Percent(0);
    // At most one word may follow the numbers, and it must be a length. "2 0 100px" passes with
    // two numbers and one basis; "2 red" is refused.
    if (words.empty() || words.size() > count + 1 || (count < words.size() && !ParseValue(words[count], basis))) {
        return false;
    }
    // Shrink is taken from the value only if a second number was counted, so "2 30%" gives grow 2,
    // shrink 1, basis 30%.
    out.flexGrow = numbers[0], out.flexShrink = count > 1 ? numbers[1] : 1.0F, out.flexBasis = basis;
    return true;
}

// "border" or one side of it ("border-top"): a width, a colour and an ignored style, in any order.
bool Border(std::string_view value, std::string_view side, StyleDeclarations& out) {
    // Changes are collected in a copy, so a bad word late in the value leaves `out` as it was.
    StyleDeclarations staged = out;
    struct Side {
        std::string_view name;
        std::optional<float> StyleDeclarations::* width;
        std::optional<Color> StyleDeclarations::* color;
    };
    // Pairs each side name with the two members it sets, so the loop below can reach them through
    // member pointers.
    static constexpr Side kSides[] = {
        {"left", &StyleDeclarations::borderLeftWidth, &StyleDeclarations::borderLeftColor},
        {"top", &StyleDeclarations::borderTopWidth, &StyleDeclarations::borderTopColor},
        {"right", &StyleDeclarations::borderRightWidth, &StyleDeclarations::borderRightColor},
        {"bottom", &StyleDeclarations::borderBottomWidth, &StyleDeclarations::borderBottomColor}};
    for (const auto word : Words(value)) {
        float width = 0;
        Color color;
        const std::string lower = AsciiLower(word);
        // Each word is tried as a width first, then as a style word, then as a colour, which is
        // why order does not matter. "2px solid red" sets a width from the first word, skips the
        // second and sets a colour from the third. Any other word refuses the whole value.
        const bool isWidth = ParseValue(word, width);
        if (!isWidth && (lower == "solid" || lower == "none")) {
            continue;
        }
        if (!isWidth && !ParseValue(word, color)) {
            return false;
        }
        for (const Side& each : kSides) {
            // An empty `side` stands for the plain "border" shorthand and selects all four sides.
            if (side.empty() || side == each.name) {
                if (isWidth) {
                    staged.*each.width = width;
                } else {
                    staged.*each.color = color;
                }
            }
        }
    }
    out = staged;
    return true;
}

// Replaces each var(--name[, fallback]) by the variable's text.
bool Substitute(std::string_view text, const StyleSheet::Variables& variables, std::string& out, int depth = 0) {
    // `out` is cleared before `text` is read, so `text` must not be a view into it. After a false
    // result it may hold part of the text.
    out.clear();
    std::size_t position = 0;
    while (true) {
        const std::size_t start = text.find("var(", position);
        if (start == std::string_view::npos) {
            out.append(text.substr(position));
            return true;
        }
        out.append(text.substr(position, start - position));
        int level = 0;
        // Starts on the opening parenthesis of "var(", which brings the level to 1. The scan ends
        // where the level returns to 0, so in "var(--a, rgb(1, 2, 3))" it passes the inner closing
        // parenthesis and stops at the outer one.
        std::size_t end = start + 3;
        for (; end < text.size(); ++end) {
            level += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
            if (level == 0) {
                break;
            }
        }
        // Fails on a missing closing parenthesis, or when references are nested too deeply. The
        // depth counts only when another reference is met, so plain text at the deepest level
        // still resolves.
        if (end >= text.size() || depth >= kMaxVariableDepth) {
            return false;
        }
        const std::string_view inner = text.substr(start + 4, end - start - 4);
        // Only the first comma separates name and fallback, so a fallback may contain commas of
        // its own.
        const std::size_t comma = inner.find(',');
        const auto found = variables.find(Trim(inner.substr(0, comma)));
        std::string replacement;
        // A variable that exists wins over the fallback, even if its own text then fails to
        // resolve. Both the variable's text and the fallback may contain further references, hence
        // the recursion.
        if (found != variables.end()) {
            if (!Substitute(found->second, variables, replacement, depth + 1)) {
                return false;
            }
        } else if (comma == std::string_view::npos ||
                   !Substitute(Trim(inner.substr(comma + 1)), variables, replacement, depth + 1)) {
            return false;
        }
        out.append(replacement);
        // Continues after the closing parenthesis in the source text. The replacement is already
        // fully expanded and is not scanned again here.
        position = end + 1;
    }
}

}  // namespace

// One step of a selector, such as "Button.primary", tested against a single element. Empty parts
// place no condition, so "*" leaves everything empty and matches any element. All the classes
// listed must be present.
struct Compound {
    std::string type;
    std::string name;
    std::vector<std::string> classes;
    bool root = false;

    bool Matches(const Element& element) const {
        // ":root" means an element that has no parent.
        if (root && element.Parent() != nullptr) {
            return false;
        }
        if (!type.empty() && type != element.Type()) {
            return false;
        }
        if (!name.empty() && name != element.Name()) {
            return false;
        }
        return std::all_of(classes.begin(), classes.end(), [&](const auto& c) { return element.HasClass(c); });
    }
};

// A chain of compounds joined by white space, where each one must match some ancestor of the
// element matched by the next. `chain` must not be empty, because `Matches` reads its last entry;
// `ParseSelector` refuses an empty one.
struct Selector {
    std::vector<Compound> chain;  // outermost first
    int specificity = 0;

    bool Matches(const Element& element) const {
        // The last compound is about the element itself, so most of the work is skipped when it
        // does not fit.
        if (!chain.back().Matches(element)) {
            return false;
        }
        const Element* ancestor = element.Parent();
        // Goes from the second-last compound outwards and takes the nearest ancestor that fits
        // each. Taking the nearest leaves the most ancestors for the remaining compounds, so no
        // other choice has to be tried. A chain of one entry skips the loop.
        for (std::size_t i = chain.size() - 1; i-- > 0;) {
            while (ancestor != nullptr && !chain[i].Matches(*ancestor)) {
                ancestor = ancestor->Parent();
            }
            if (ancestor == nullptr) {
                return false;
            }
            // Moves above the matched ancestor, so one element cannot stand for two compounds of
            // the chain.
            ancestor = ancestor->Parent();
        }
        return true;
    }
};

// One block of a sheet. Its declarations stay as name and value text in source order, because a
// value with var() can be parsed only once the variables are known.
struct StyleSheet::Rule {
    std::vector<Selector> selectors;
    std::vector<std::pair<std::string, std::string>> declarations;
};

// The constructor and destructor are defined here, after `Rule`, where the type of the stored
// rules is complete.
StyleSheet::StyleSheet() = default;
StyleSheet::~StyleSheet() = default;

namespace {

bool IsNameChar(char c) {
    // `std::isalnum` is undefined for negative values, which a plain `char` can have for bytes
    // above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

std::optional<Selector> ParseSelector(std::string_view text) {
    Selector selector;
    for (const auto word : Words(text)) {
        Compound compound;
        std::size_t i = 0;
        while (i < word.size()) {
            const char kind = word[i];
            const bool marker = kind == '.' || kind == '#' || kind == ':';
            std::size_t end = marker ? i + 1 : i;
            while (end < word.size() && IsNameChar(word[end])) {
                ++end;
            }
            // The identifier without its marker: for ".primary" it is "primary". A marker with
            // nothing after it gives an empty one, which is refused.
            const std::string_view ident = word.substr(marker ? i + 1 : i, end - (marker ? i + 1 : i));
            // Has to come before the test for an empty identifier, since "*" is not a name
            // character. Setting `end` moves the loop past it.
            if (kind == '*' && !marker) {
                end = i + 1;
            } else if (ident.empty()) {
                return std::nullopt;
            } else if (kind == '.') {
                compound.classes.emplace_back(ident);
                selector.specificity += 10;
            } else if (kind == '#') {
                compound.name = std::string(ident);
                selector.specificity += 100;
            } else if (kind == ':') {
                if (ident != "root") {
                    return std::nullopt;
                }
                compound.root = true;
                selector.specificity += 10;
            } else if (i == 0) {
                compound.type = std::string(ident);
                selector.specificity += 1;
            } else {
                return std::nullopt;
            }
            i = end;
        }
        selector.chain.push_back(std::move(compound));
    }
    if (selector.chain.empty()) {
        return std::nullopt;
    }
    return selector;
}

// Counts lines from 1, by the newlines before `offset`.
int LineAt(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

}  // namespace

// There are two kinds of error. Broken structure, such as an unclosed comment or block, returns at
// once without setting `result.sheet`. A bad selector or declaration is reported and dropped while
// the rest is still read, so a result can hold both a sheet and errors.
StyleSheet::Parsed StyleSheet::Parse(std::string_view input, std::string_view source) {
    Parsed result;
    // Comments become spaces, keeping offsets (and so line numbers) intact.
    std::string text(input);
    for (std::size_t start = text.find("/*"); start != std::string::npos; start = text.find("/*", start)) {
        const std::size_t end = text.find("*/", start + 2);
        if (end == std::string::npos) {
            result.errors.push_back(fmt::format("{} line {}: unclosed comment", source, LineAt(text, start)));
            return result;
        }
        std::replace_if(
            text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(end + 2),
            [](char c) { return c != '\n'; }, ' ');
    }
    auto sheet = std::make_shared<StyleSheet>();
    std::size_t position = 0;
    while (true) {
        const std::size_t open = text.find('{', position);
        if (open == std::string::npos) {
            if (!Trim(std::string_view(text).substr(position)).empty()) {
                result.errors.push_back(
                    fmt::format("{} line {}: text after the last rule", source, LineAt(text, position)));
                return result;
            }
            break;
        }
        const std::size_t close = text.find('}', open);
        // Blocks cannot be nested: a second opening brace before the closing one is reported here.
        // When there is no further opening brace, `find` gives the largest value and the
        // comparison is false.
        if (close == std::string::npos || text.find('{', open + 1) < close) {
            result.errors.push_back(fmt::format("{} line {}: unclosed block", source, LineAt(text, open)));
            return result;
        }
        const std::string_view prelude = Trim(std::string_view(text).substr(position, open - position));
        const std::string_view body = std::string_view(text).substr(open + 1, close - open - 1);
        const int line = LineAt(text, open);
        // Moves past the block before the selector is checked, so the `continue` for a bad one
        // goes on with the next rule.
        position = close + 1;

        Rule rule;
        bool valid = !prelude.empty();
        std::string_view rest = prelude;
        while (valid && !rest.empty()) {
            const std::size_t comma = rest.find(',');
            auto selector = ParseSelector(Trim(rest.substr(0, comma)));
            // One unsupported selector in a comma list drops the whole rule, including the
            // selectors that were read without trouble.
            valid = selector.has_value();
            if (valid) {
                rule.selectors.push_back(std::move(*selector));
            }
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        if (!valid) {
            result.errors.push_back(fmt::format("{} line {}: unsupported selector '{}'", source, line, prelude));
            continue;
        }
        // Variables are accepted only from a rule with a single selector of a single compound that
        // includes ":root"; a list such as ":root, Label" does not qualify.
        const bool isRoot =
            rule.selectors.size() == 1 && rule.selectors[0].chain.size() == 1 && rule.selectors[0].chain[0].root;
        for (std::string_view entries = body; !entries.empty();) {
            const std::size_t semicolon = entries.find(';');
            const std::string_view entry = Trim(entries.substr(0, semicolon));
            entries = semicolon == std::string_view::npos ? std::string_view() : entries.substr(semicolon + 1);
            if (entry.empty()) {
                continue;
            }
            // Only the first colon separates name and value, so a value may contain more of them.
            // Without a colon both stay empty and the entry is reported as a bad declaration.
            const std::size_t colon = entry.find(':');
            const std::string name =
                colon == std::string_view::npos ? std::string() : AsciiLower(Trim(entry.substr(0, colon)));
            const std::string_view value =
                colon == std::string_view::npos ? std::string_view() : Trim(entry.substr(colon + 1));
            if (name.empty() || value.empty()) {
                result.errors.push_back(fmt::format("{} line {}: bad declaration '{}'", source, line, entry));
            } else if (name.starts_with("--")) {
                if (isRoot) {
                    // A variable defined again in the same sheet replaces the earlier text.
                    sheet->_variables[name] = std::string(value);
                } else {
                    result.errors.push_back(
                        fmt::format("{} line {}: variable '{}' outside :root is ignored", source, line, name));
                }
            } else if (value.find("var(") == std::string_view::npos) {
                // Values without variables are checked now, so their errors name the sheet.
                StyleDeclarations probe;
                // The parsed result in `probe` is thrown away; only success matters here, and
                // `Cascade` parses the text again.
                const std::string error = ParseDeclaration(name, value, {}, probe);
                if (error.empty()) {
                    rule.declarations.emplace_back(name, value);
                } else {
                    result.errors.push_back(fmt::format("{} line {}: {}", source, line, error));
                }
            } else {
                // Kept unchecked, so an unknown property or bad value here is first reported when
                // `Cascade` parses it for a matching element.
                rule.declarations.emplace_back(name, value);
            }
        }
        // A rule without usable declarations, such as a ":root" block that holds only variables,
        // is not stored.
        if (!rule.declarations.empty()) {
            sheet->_rules.push_back(std::move(rule));
        }
    }
    result.sheet = std::move(sheet);
    return result;
}

// Returns an empty string on success and an error message otherwise. In the failing case `out`
// keeps its earlier values, since setters and shorthand helpers write to it only after the whole
// value has been accepted. Shorthands are stored as longhands, so whichever of "margin" and
// "margin-left" is applied later wins for the left side.
std::string StyleSheet::ParseDeclaration(std::string_view property, std::string_view value, const Variables& variables,
                                         StyleDeclarations& out) {
    std::string text;
    if (!Substitute(Trim(value), variables, text)) {
        return fmt::format("unresolved variable in '{}: {}'", property, value);
    }
    const std::string name = AsciiLower(Trim(property));
    const std::string_view resolved = Trim(text);
    bool ok = false;
    if (const auto longhand = Longhands().find(name); longhand != Longhands().end()) {
        ok = longhand->second(resolved, out);
    } else if (name == "margin" || name == "padding") {
        ok = FourSides(resolved, name + "-", "", out);
    } else if (name == "inset") {
        ok = FourSides(resolved, "", "", out);
    } else if (name == "border-width") {
        ok = FourSides(resolved, "border-", "-width", out);
    } else if (name == "border-radius") {
        ok = FourSides(resolved, "border-", "-radius", out, true);
    } else if (name == "border-color") {
        ok = FourSides(resolved, "border-", "-color", out);
    } else if (name == "border") {
        ok = Border(resolved, "", out);
    } else if (name == "border-top" || name == "border-right" || name == "border-bottom" || name == "border-left") {
        // Skips the seven characters of "border-", so "border-top" passes "top".
        ok = Border(resolved, std::string_view(name).substr(7), out);
    } else if (name == "gap") {
        ok = Pair(resolved, "row-gap", "column-gap", out);
    } else if (name == "translate") {
        ok = Pair(resolved, "translate-x", "translate-y", out);
    } else if (name == "scale") {
        ok = Pair(resolved, "scale-x", "scale-y", out);
    } else if (name == "flex") {
        ok = Flex(resolved, out);
    } else {
        return fmt::format("unknown property '{}'", name);
    }
    return ok ? std::string() : fmt::format("bad value '{}' for '{}'", resolved, name);
}

// Adds to what `out` already holds, with later entries winning. An entry that fails is added to
// `errors` and the remaining ones are still applied.
void StyleSheet::ParseDeclarations(std::string_view text, const Variables& variables, StyleDeclarations& out,
                                   std::vector<std::string>& errors) {
    while (!text.empty()) {
        const std::size_t semicolon = text.find(';');
        const std::string_view entry = Trim(text.substr(0, semicolon));
        text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
        if (entry.empty()) {
            continue;
        }
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            errors.push_back(fmt::format("bad declaration '{}'", entry));
            continue;
        }
        std::string error = ParseDeclaration(entry.substr(0, colon), entry.substr(colon + 1), variables, out);
        if (!error.empty()) {
            errors.push_back(std::move(error));
        }
    }
}

// Applies the matching rules from weakest to strongest into one set of declarations. A declaration
// that fails to parse is reported and leaves the value of a weaker rule standing.
StyleDeclarations StyleSheet::Cascade(const std::vector<const StyleSheet*>& sheets, const Element& element,
                                      const Variables& variables, std::vector<std::string>& errors) {
    struct Match {
        int specificity;
        std::size_t order;
        const Rule* rule;
    };
    std::vector<Match> matches;
    std::size_t order = 0;
    for (const auto* sheet : sheets) {
        for (const auto& rule : sheet->_rules) {
            // Starts below zero because "*" has specificity 0 and must still count as a match.
            int best = -1;
            for (const auto& selector : rule.selectors) {
                // A rule counts once, with its strongest matching selector. Comparing the
                // specificity first avoids walking the ancestors for a selector that could not
                // raise the result.
                if (selector.specificity > best && selector.Matches(element)) {
                    best = selector.specificity;
                }
            }
            if (best >= 0) {
                matches.push_back({best, order, &rule});
            }
            // Counts on across all sheets, so with equal specificity a rule in a later sheet wins
            // over one in an earlier sheet.
            ++order;
        }
    }
    // Ascending order, because later declarations overwrite earlier ones: ".title" with 10 is
    // applied after "Label" with 1, even if it was written first. `order` is unique, so there are
    // no ties and `std::sort` does not need to be stable.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
    });
    StyleDeclarations out;
    for (const auto& match : matches) {
        for (const auto& [name, value] : match.rule->declarations) {
            std::string error = ParseDeclaration(name, value, variables, out);
            if (!error.empty()) {
                errors.push_back(std::move(error));
            }
        }
    }
    return out;
}

}  // namespace Ulvane::Platform
