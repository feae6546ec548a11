/*
 * Checks the style sheet code from two sides: element trees that ResolveStyles computes and
 * ComputedStyle reads back, and single declarations parsed without a tree. The tree tests attach
 * sheets, classes and inline styles first, resolve afterwards, and resolve again after a change
 * before they read a result. Bad input must come back as an error text, either beside a usable
 * sheet or, when the structure is broken, without one.
 */
#include "platform/toolkit/Element.h"
#include "platform/toolkit/StyleSheet.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

std::shared_ptr<const StyleSheet> Sheet(std::string_view css) {
    auto parsed = StyleSheet::Parse(css, "test");
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    return parsed.sheet;
}

TEST(StyleSheetTest, SelectorsCascadeBySpecificityThenOrder) {
    auto root = Element::Create();
    root->AddStyleSheet(Sheet(R"(
        .b { width: 30px; }
        .a { width: 10px; height: 5%; }
        .a.b { height: auto; }
        Label { opacity: 0.5; }
        .list .a { margin: 1px 2px 3px; }
        #title, .other { flex: 2; }
    )"));
    auto list = Element::Create();
    list->AddClass("list");
    auto label = Element::Create("Label");
    label->SetName("title");
    label->AddClass("a");
    label->AddClass("b");
    list->Add(label);
    root->Add(list);
    ResolveStyles(*root);
    const Style& s = label->ComputedStyle();
    EXPECT_EQ(s.width, Length::Px(10));  // same specificity as .b, later
    EXPECT_EQ(s.height, Length::Auto());
    EXPECT_EQ(s.opacity, 0.5F);
    // Three margin values mean top, then left and right, then bottom: 1px 2px 3px gives 1, 2, 3
    // and 2 clockwise from the top.
    EXPECT_EQ(s.marginTop, Length::Px(1));
    EXPECT_EQ(s.marginRight, Length::Px(2));
    EXPECT_EQ(s.marginBottom, Length::Px(3));
    EXPECT_EQ(s.marginLeft, Length::Px(2));
    // The rule matches through #title alone, as the label has no class other. A single flex number
    // becomes the grow factor, with shrink 1 and basis 0%.
    EXPECT_EQ(s.flexGrow, 2.0F);
    EXPECT_EQ(s.flexShrink, 1.0F);
    EXPECT_EQ(s.flexBasis, Length::Percent(0));

    // Outside the list the descendant rule stops matching; the inline style wins over all.
    root->Add(label);
    label->SetStyle({.width = Length::Percent(50)});
    // Needed again: the move under root and the inline width both came after the first pass.
    ResolveStyles(*root);
    EXPECT_EQ(label->ComputedStyle().marginTop, Length::Px(0));
    EXPECT_EQ(label->ComputedStyle().width, Length::Percent(50));
}

TEST(StyleSheetTest, RootVariablesServeLaterSheetsAndInlineText) {
    auto root = Element::Create();
    // --space leads to --gap and only then to 8px, so one var() takes two lookups.
    root->AddStyleSheet(Sheet(":root { --accent: #198AFA; --gap: 8px; --space: var(--gap); }"));
    auto child = Element::Create();
    // This sheet defines no variables; --accent comes from the root's sheet. --missing is defined
    // nowhere, so its fallback counts, and the commas inside rgba() must not cut it short.
    child->AddStyleSheet(
        Sheet(".button { background-color: var(--accent); color: var(--missing, rgba(255, 0, 0, 0.5)); }"));
    child->AddClass("button");
    child->SetStyleText("padding: var(--space) 4px; border: 2px solid #fff");
    root->Add(child);
    ResolveStyles(*root);
    const Style& s = child->ComputedStyle();
    // Channels run from 0 to 1: 0x19 is 25, and 25 / 255 is about 0.098. The tolerance covers the
    // difference between float and double.
    EXPECT_NEAR(s.backgroundColor.r, 0x19 / 255.0, 1e-6);
    EXPECT_NEAR(s.backgroundColor.b, 0xFA / 255.0, 1e-6);
    EXPECT_EQ(s.backgroundColor.a, 1.0F);
    EXPECT_EQ(s.color.r, 1.0F);
    EXPECT_EQ(s.color.a, 0.5F);
    EXPECT_EQ(s.paddingTop, Length::Px(8));
    EXPECT_EQ(s.paddingLeft, Length::Px(4));
    EXPECT_EQ(s.borderBottomWidth, 2.0F);
    EXPECT_EQ(s.borderLeftColor, (Color{1, 1, 1, 1}));
}

TEST(StyleSheetTest, BadRulesAreReportedWithTheirLineAndTheRestStays) {
    const auto parsed = StyleSheet::Parse(
        ".ok { width: 5px; }\n.a:hover { width: 1px; }\n.b { width: 5parsecs; height: 3px; frobs: 1; }", "theme");
    ASSERT_TRUE(parsed.sheet);
    ASSERT_EQ(parsed.errors.size(), 3U);
    EXPECT_EQ(parsed.errors[0], "theme line 2: unsupported selector '.a:hover'");
    EXPECT_EQ(parsed.errors[1], "theme line 3: bad value '5parsecs' for 'width'");
    EXPECT_EQ(parsed.errors[2], "theme line 3: unknown property 'frobs'");
    auto element = Element::Create();
    element->AddClass("b");
    element->AddStyleSheet(parsed.sheet);
    ResolveStyles(*element);
    EXPECT_EQ(element->ComputedStyle().height, Length::Px(3));

    // Broken structure costs the whole sheet, where a bad declaration costs only itself: an
    // unclosed block, an unclosed comment and a nested block each leave a null sheet and one
    // error.
    for (const char* broken : {".a { width: 1px;", "/* open", ".a { .b { } }"}) {
        const auto result = StyleSheet::Parse(broken, "broken");
        EXPECT_FALSE(result.sheet) << broken;
        ASSERT_EQ(result.errors.size(), 1U) << broken;
        EXPECT_TRUE(result.errors[0].starts_with("broken line 1: ")) << result.errors[0];
    }
}

TEST(StyleSheetTest, DeclarationValuesAndErrors) {
    struct Case {
        const char* property;
        const char* value;
        bool valid;
    };
    // Many rows sit at the edges of the grammar: three or four hex digits pass and five do not,
    // flex takes three values but not four, and an exponent without digits (1e) or a unit without
    // a number (px) is refused.
    const Case cases[] = {
        {"width", "12.5", true},
        {"width", "40%", true},
        {"width", "auto", true},
        {"width", "-3px", true},
        {"width", "px", false},
        {"width", "1e", false},
        {"opacity", "0.25", true},
        {"opacity", "half", false},
        {"color", "#abc", true},
        {"color", "#abcd", true},
        {"color", "#abcde", false},
        {"color", "#gg0000", false},
        {"color", "rgb(1,2)", false},
        {"display", "grid", false},
        {"flex", "1 0 20px", true},
        {"flex", "none", true},
        {"flex", "1 2 3 4", false},
        {"background-size", "cover", true},
        {"translate", "10px 50%", true},
        {"scale", "1.5", true},
        {"background-image", "url(\"a.png\")", true},
        {"margin", "1px 2px 3px 4px 5px", false},
        {"width", "var(--nothing)", false},
        {"border-bottom", "1px solid #eee", true},
        {"border-left", "1px dotted", false},
        {"border-color", "#000 rgba(0, 0, 0, 0.5)", true},
        {"max-lines", "2", true},
        {"max-lines", "-1", false},
        {"max-lines", "1.5", false},
        {"line-height", "20px", true},
    };
    for (const auto& c : cases) {
        // A fresh object for each row, so no earlier value mixes in. The variables passed below
        // are empty, so var(--nothing) has neither a definition nor a fallback.
        StyleDeclarations out;
        const std::string error = StyleSheet::ParseDeclaration(c.property, c.value, {}, out);
        EXPECT_EQ(error.empty(), c.valid) << c.property << ": " << c.value << " " << error;
    }
    StyleDeclarations out;
    EXPECT_EQ(StyleSheet::ParseDeclaration("background-image", "url('pics/a.png')", {}, out), "");
    EXPECT_EQ(out.backgroundImage, "pics/a.png");
    EXPECT_EQ(StyleSheet::ParseDeclaration("scale", "1.5", {}, out), "");
    EXPECT_EQ(out.scaleY, 1.5F);
    EXPECT_EQ(StyleSheet::ParseDeclaration("border-color", "#fff #000", {}, out), "");
    EXPECT_EQ(out.borderTopColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(out.borderLeftColor, (Color{0, 0, 0, 1}));

    // A variable that refers to itself is an error, not a hang.
    const StyleSheet::Variables loop = {{"--a", "var(--b)"}, {"--b", "var(--a)"}};
    EXPECT_FALSE(StyleSheet::ParseDeclaration("width", "var(--a)", loop, out).empty());
}

TEST(StyleSheetTest, BadInlinePropertyKeepsTheOldValueAndLogs) {
    auto element = Element::Create();
    ASSERT_TRUE(element->SetStyleProperty("width", "20px"));
    // The log line has to be announced before the call that writes it.
    Testing::ExpectErrorLog("bad value 'wide' for 'width'");
    EXPECT_FALSE(element->SetStyleProperty("width", "wide"));
    EXPECT_EQ(element->InlineStyle().width, Length::Px(20));
}

}  // namespace
}  // namespace Ulvane::Platform
