/*
 * Checks style sheets and layouts before they are packed, collecting readable problems with source
 * and line. The constructor takes the shared sheets, gathers their variables and refuses to go on
 * if one of them is faulty. `CheckSheet` and `CheckLayout` then lay a file's own variables over
 * the shared ones and pass the CSS to `CheckCss`, which resolves each declaration and hands
 * background pictures to `CheckPicture`. A variable has to be known before the declarations using
 * it are checked, so gathering comes first in each path.
 */
#include "ContentChecker.h"

#include "PackError.h"
#include "platform/toolkit/StyleSheet.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <functional>

namespace Ulvane::Packer {
namespace {

using Platform::StyleDeclarations;
using Platform::StyleSheet;

// Returns a view into the given text, so the text must outlive the result. Text made of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The text with comments blanked, so that offsets and lines stay where they were.
std::string WithoutComments(std::string_view css) {
    std::string out(css);
    for (std::size_t start = out.find("/*"); start != std::string::npos; start = out.find("/*", start)) {
        const std::size_t end = out.find("*/", start + 2);
        // An unclosed comment runs to the end of the text. Newlines are left in place, as `LineAt`
        // counts them in the blanked copy.
        const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
        for (std::size_t i = start; i < stop; ++i) {
            if (out[i] != '\n') {
                out[i] = ' ';
            }
        }
        start = stop;
    }
    return out;
}

void CheckPicture(const std::string& picture, std::string_view where, const ContentChecker::Addresses& addresses,
                  std::vector<std::string>& problems) {
    // An empty picture names nothing to look up, so it passes.
    if (picture.empty()) {
        return;
    }
    const auto found = addresses.find(picture);
    if (found == addresses.end()) {
        problems.push_back(fmt::format("{}: background picture '{}' is not an entry of the package", where, picture));
    } else if (found->second != ContentChecker::Kind::Picture) {
        problems.push_back(fmt::format("{}: background picture '{}' is not a picture", where, picture));
    }
}

}  // namespace

ContentChecker::Kind ContentChecker::KindOf(const std::filesystem::path& file) {
    auto extension = file.extension().string();
    // Lower-cased first, so '.PNG' and '.png' are the same kind. The parameter is an unsigned char
    // because `tolower` is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".svg" || extension == ".png" || extension == ".jpg" || extension == ".jpeg") {
        return Kind::Picture;
    }
    if (extension == ".xml") {
        return Kind::Layout;
    }
    if (extension == ".css") {
        return Kind::Sheet;
    }
    return extension == ".json" ? Kind::Data : Kind::Other;
}

ContentChecker::ContentChecker(Sheets shared) : _shared(std::move(shared)) {
    // Variables of all shared sheets are gathered before any sheet is checked, since one may use a
    // variable that another defines. If two define the same name, the sheet visited later wins.
    for (const auto& [name, css] : _shared) {
        const auto parsed = StyleSheet::Parse(css, name);
        if (!parsed.sheet) {
            throw PackError(
                fmt::format("sheet {}: {}", name, parsed.errors.empty() ? "broken" : parsed.errors.front()));
        }
        for (const auto& [variable, value] : parsed.sheet->RootVariables()) {
            _sharedVariables[variable] = value;
        }
    }
    std::vector<std::string> problems;
    for (const auto& [name, css] : _shared) {
        // No addresses are passed, so a shared sheet that names a background picture is rejected
        // as naming an unknown entry.
        CheckCss(css, fmt::format("sheet {}", name), _sharedVariables, {}, problems);
    }
    // The exception carries the first problem; the others are not reported.
    if (!problems.empty()) {
        throw PackError(problems.front());
    }
}

void ContentChecker::CheckCss(std::string_view text, std::string_view source, const Variables& variables,
                              const Addresses& addresses, std::vector<std::string>& problems) const {
    // Without a sheet the parser's errors are all there is to report, and the scan below is not
    // run.
    const auto parsed = StyleSheet::Parse(text, source);
    if (!parsed.sheet) {
        for (const auto& error : parsed.errors) {
            problems.push_back(error);
        }
        return;
    }
    // The parser checks declarations without variables itself; those with one are checked
    // here against the variables that will be in force.
    for (const auto& error : parsed.errors) {
        problems.push_back(error);
    }
    const std::string css = WithoutComments(text);
    std::size_t position = 0;
    while (true) {
        // Walks the text block by block, from one opening brace to the next closing one. What lies
        // between the previous block and the brace is the selector.
        const std::size_t open = css.find('{', position);
        if (open == std::string::npos) {
            return;
        }
        const std::size_t close = css.find('}', open);
        if (close == std::string::npos) {
            return;
        }
        const std::string_view selector = Trim(std::string_view(css).substr(position, open - position));
        const std::string_view block = std::string_view(css).substr(open + 1, close - open - 1);
        position = close + 1;
        // These blocks define variables, which the caller has already gathered into `variables`.
        if (selector == ":root") {
            continue;
        }
        std::size_t start = 0;
        while (start < block.size()) {
            std::size_t end = block.find(';', start);
            if (end == std::string_view::npos) {
                end = block.size();
            }
            const std::string_view declaration = block.substr(start, end - start);
            // The offset is put together from the brace, the start within the block and the
            // leading blanks, so the line is that of the property name and not that of the
            // previous semicolon.
            const int line =
                LineAt(css, static_cast<std::ptrdiff_t>(open + 1 + start + declaration.find_first_not_of(" \t\r\n")));
            // Moved on before the `continue` statements below, or a skipped declaration would be
            // read forever.
            start = end + 1;
            const std::size_t colon = declaration.find(':');
            if (Trim(declaration).empty() || colon == std::string_view::npos) {
                continue;
            }
            const auto property = Trim(declaration.substr(0, colon));
            const auto value = Trim(declaration.substr(colon + 1));
            // Fresh for each declaration, so a picture found below belongs to this line and not to
            // an earlier one.
            StyleDeclarations out;
            const std::string error = StyleSheet::ParseDeclaration(property, value, variables, out);
            if (!error.empty()) {
                if (value.find("var(") != std::string_view::npos) {
                    problems.push_back(fmt::format("{} line {}: {}", source, line, error));
                }
                continue;
            }
            if (out.backgroundImage) {
                CheckPicture(*out.backgroundImage, fmt::format("{} line {} ({})", source, line, selector), addresses,
                             problems);
            }
        }
    }
}

std::vector<std::string> ContentChecker::CheckSheet(std::string_view css, std::string_view source,
                                                    const Addresses& addresses) const {
    std::vector<std::string> problems;
    Variables variables = _sharedVariables;
    // This parse is just for the variables; its errors are left alone because `CheckCss` parses
    // again and reports them. The sheet's own variables replace shared ones of the same name.
    if (const auto parsed = StyleSheet::Parse(css, source); parsed.sheet) {
        for (const auto& [name, value] : parsed.sheet->RootVariables()) {
            variables[name] = value;
        }
    }
    CheckCss(css, source, variables, addresses, problems);
    return problems;
}

std::vector<std::string> ContentChecker::CheckLayout(std::string_view xml, std::string_view source,
                                                     const Addresses& addresses, const Sheets& sheets) const {
    std::vector<std::string> problems;
    pugi::xml_document document;
    // A syntax error ends the check, as there is no reliable tree to walk.
    const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        problems.push_back(fmt::format("{} line {}: {}", source, LineAt(xml, result.offset), result.description()));
        return problems;
    }
    const auto layout = document.document_element();
    if (std::string_view(layout.name()) != "Layout") {
        problems.push_back(fmt::format("{}: the top element is <{}>, not <Layout>", source, layout.name()));
        return problems;
    }
    // The sheets of the layout, in the order the toolkit applies them, and their variables.
    Variables variables = _sharedVariables;
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& style : layout.children("Style")) {
        const auto line = LineAt(xml, style.offset_debug());
        // Null tells a missing attribute from an empty one: with `src` the text comes from another
        // sheet, without it from the element itself.
        if (const char* src = style.attribute("src").as_string(nullptr)) {
            if (const auto shared = _shared.find(src); shared != _shared.end()) {
                continue;  // checked once, on its own
            }
            const auto own = sheets.find(src);
            if (own == sheets.end()) {
                problems.push_back(
                    fmt::format("{} line {}: style sheet '{}' is neither a sheet of the package "
                                "nor one of the module's",
                                source, line, src));
                continue;
            }
            // The 'src=' in this label is also a marker: the loop that checks the CSS uses it to
            // leave these sheets out.
            texts.emplace_back(fmt::format("{} <Style src=\"{}\">", source, src), own->second);
        } else {
            texts.emplace_back(fmt::format("{} <Style> at line {}", source, line), style.text().get());
        }
    }
    // Goes through all sheets before any CSS is checked, so a rule or inline style can use a
    // variable from a later `<Style>`. Later definitions replace earlier ones.
    for (const auto& [name, css] : texts) {
        if (const auto parsed = StyleSheet::Parse(css, name); parsed.sheet) {
            for (const auto& [variable, value] : parsed.sheet->RootVariables()) {
                variables[variable] = value;
            }
        }
    }
    for (const auto& [name, css] : texts) {
        if (name.find("src=") == std::string::npos) {  // a package sheet is checked as its own entry
            CheckCss(css, name, variables, addresses, problems);
        }
    }
    // Inline styles, element by element.
    struct Walker : pugi::xml_tree_walker {
        std::function<void(pugi::xml_node&)> visit;
        bool for_each(pugi::xml_node& node) override {
            visit(node);
            return true;
        }
    } walker;
    walker.visit = [&](pugi::xml_node& node) {
        // Text and other nodes that are not elements carry no style.
        if (node.type() != pugi::node_element) {
            return;
        }
        const auto line = LineAt(xml, node.offset_debug());
        const std::string_view tag = node.name();
        const char* style = node.attribute("style").as_string(nullptr);
        if (style == nullptr) {
            return;
        }
        StyleDeclarations out;
        std::vector<std::string> errors;
        // Uses the final set of variables, and reports every error with the line and tag of the
        // element it stands on.
        StyleSheet::ParseDeclarations(style, variables, out, errors);
        for (const auto& error : errors) {
            problems.push_back(fmt::format("{} line {} <{}>: {}", source, line, tag, error));
        }
        if (out.backgroundImage) {
            CheckPicture(*out.backgroundImage, fmt::format("{} line {} <{}>", source, line, tag), addresses, problems);
        }
    };
    // `traverse` visits the descendants but not the node it starts from, so the style of
    // `<Layout>` itself is checked by a separate call first.
    auto top = layout;
    walker.visit(top);
    top.traverse(walker);
    return problems;
}

}  // namespace Ulvane::Packer
