#pragma once
#include "platform/toolkit/Style.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

class Element;

// A parsed sheet of the toolkit's CSS subset: rules whose selectors are lists of compound
// selectors (`Type`, `.class`, `#name`, `*`, combined as `Button.primary.large`) joined by
// descendant spaces, `:root` for variables (`--accent: #198AFA`) and `var(--accent, fallback)`
// in values. Units: px (or none), % and auto. Immutable once parsed; shared by the elements that use it.
class StyleSheet {
public:
    using Variables = std::map<std::string, std::string, std::less<>>;

    struct Parsed {
        std::shared_ptr<const StyleSheet> sheet;  // null when the text is not a sheet at all
        std::vector<std::string> errors;          // "line N: ..." for each skipped rule or declaration
    };
    // Skips a bad selector or declaration and reports it; fails as a whole only on broken
    // structure (an unclosed block or comment). `source` names the sheet in the messages.
    static Parsed Parse(std::string_view text, std::string_view source = "style");

    // The variables of the `:root` rules.
    const Variables& RootVariables() const { return _variables; }

    // Parses "name: value; ..." (an inline style attribute) into `out`, reporting bad entries.
    static void ParseDeclarations(std::string_view text, const Variables& variables, StyleDeclarations& out,
                                  std::vector<std::string>& errors);
    // Parses one declaration; a shorthand (margin, padding, border and its sides, border-width,
    // border-color, border-radius, gap, flex, inset, translate, scale) sets several members.
    // Returns an error text or "".
    static std::string ParseDeclaration(std::string_view property, std::string_view value, const Variables& variables,
                                        StyleDeclarations& out);

    // The declarations of every rule of `sheets` that matches `element`, merged from the
    // least specific up (source order, then sheet order, between equals). Values are resolved
    // against `variables`; bad ones are skipped and reported in `errors`.
    static StyleDeclarations Cascade(const std::vector<const StyleSheet*>& sheets, const Element& element,
                                     const Variables& variables, std::vector<std::string>& errors);

    struct Rule;
    StyleSheet();
    ~StyleSheet();

private:
    std::vector<Rule> _rules;
    Variables _variables;
};

}  // namespace Ulvane::Platform
