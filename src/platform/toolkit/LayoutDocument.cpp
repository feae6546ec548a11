/*
 * Turns layout XML into a tree of elements. Parse loads the XML, has Build create the elements
 * recursively, and then attaches the style sheets to the top element in document order; LoadFile
 * reads a file and hands its text to Parse. Malformed XML or a wrong top element yields no tree
 * and a message, while a missing sheet, a style error or a bad picking mode is only logged. Parsed
 * sheets are shared by all loads through a cache guarded by a mutex.
 */
#include "platform/toolkit/LayoutDocument.h"

#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/ScrollElement.h"
#include "platform/toolkit/SliderElement.h"
#include "platform/toolkit/StyleSheet.h"
#include "platform/toolkit/TextFieldElement.h"
#include "platform/toolkit/ToggleElement.h"
#include "platform/toolkit/VirtualListElement.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>

namespace Ulvane::Platform {
namespace {

// The result is a view into the caller's text and lives no longer than that. For two spaces, "a b"
// and a newline, first is 2 and the last kept index is 4, so 3 characters remain.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// A layout made over and over (a chat line, a list row) names the same sheets each time, so
// each text is parsed once; sheets are immutable and shared. Layouts load on any thread.
StyleSheet::Parsed ParsedSheet(std::string_view css, std::string_view name) {
    constexpr std::size_t kKept = 256;
    static std::mutex mutex;
    static std::unordered_map<std::string, StyleSheet::Parsed> parsed;  // by name and text
    // The name is part of the key because the parser is given it too, so the same text under two
    // names is parsed for each.
    std::string key = fmt::format("{}\n{}", name, css);
    // Held through the parse as well, so threads that want the same sheet at once do not parse it
    // twice. Results are returned by value, so a caller's copy does not depend on its entry
    // outliving the clear below.
    const std::lock_guard lock(mutex);
    if (const auto found = parsed.find(key); found != parsed.end()) {
        return found->second;
    }
    if (parsed.size() >= kKept) {
        parsed.clear();
    }
    return parsed.emplace(std::move(key), StyleSheet::Parse(css, name)).first->second;
}

void AddSheet(Element& top, std::string_view css, std::string_view name) {
    auto parsed = ParsedSheet(css, name);
    // The errors are cached with the sheet, so they are logged for each layout that uses it, not
    // just at the first parse. The sheet is attached all the same.
    for (const auto& error : parsed.errors) {
        Log::Error("Style sheet {}", error);
    }
    top.AddStyleSheet(std::move(parsed.sheet));
}

// Widget tags make their widgets; any other tag is a plain element of that type.
std::shared_ptr<Element> CreateElement(std::string_view type) {
    // Names are matched exactly, case included: "slider" makes a plain element.
    if (type == "ScrollView") {
        return ScrollElement::Create();
    }
    if (type == "ListView") {
        return VirtualListElement::Create();
    }
    if (type == "Slider") {
        return SliderElement::Create();
    }
    if (type == "Toggle") {
        return ToggleElement::Create();
    }
    if (type == "TextField") {
        return TextFieldElement::Create();
    }
    return Element::Create(std::string(type));
}

std::shared_ptr<Element> Build(const pugi::xml_node& node, std::string_view source) {
    // Only a Style directly under the top element is a sheet and skipped below; one nested deeper
    // is built like any other tag.
    const bool isTop = node.parent() == node.root();
    auto element = CreateElement(node.name());
    std::string text;
    for (const auto& attribute : node.attributes()) {
        const std::string_view key = attribute.name();
        const std::string_view value = attribute.value();
        if (key == "name") {
            element->SetName(std::string(value));
        } else if (key == "class") {
            std::istringstream words{std::string(value)};
            for (std::string word; words >> word;) {
                element->AddClass(word);
            }
        } else if (key == "style") {
            element->SetStyleText(std::string(value));
        } else if (key == "picking-mode") {
            if (value == "ignore") {
                element->SetPicking(PickingMode::Ignore);
            } else if (value != "position") {
                // The element keeps the picking mode it already had.
                Log::Error("Layout {}: picking-mode '{}' of '{}' is neither position nor ignore", source, value,
                           node.name());
            }
        } else {
            element->SetAttribute(std::string(key), std::string(value));
        }
    }
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Text on both sides of a child element is joined into one string, so its position
            // relative to the children is lost.
            text += child.value();
        } else if (child.type() == pugi::node_element && !(isTop && std::string_view(child.name()) == "Style")) {
            element->ContentParent().Add(Build(child, source));
        }
    }
    // Runs once all attributes are stored and the children are in place. The body text comes after
    // it, and for a text field a blank body leaves the value as it is by then.
    element->ApplyAttributes();
    if (auto* field = dynamic_cast<TextFieldElement*>(element.get())) {
        if (!Trim(text).empty()) {
            field->SetValue(Trim(text));
        }
    } else {
        element->SetText(std::string(Trim(text)));
    }
    return element;
}

}  // namespace

LayoutDocument::Loaded LayoutDocument::Parse(std::string_view xml, std::string_view source, const SheetSource& sheets) {
    pugi::xml_document document;
    // With the encoding fixed as UTF-8 the text is not converted, so the error offset counts bytes
    // of `xml`, as LineAt expects.
    const auto parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return {nullptr,
                fmt::format("layout {} line {}: {}", source, LineAt(xml, parsed.offset), parsed.description())};
    }
    const pugi::xml_node layout = document.document_element();
    if (std::string_view(layout.name()) != "Layout") {
        return {nullptr, fmt::format("layout {}: the top element is <{}>, not <Layout>", source, layout.name())};
    }
    auto top = Build(layout, source);
    for (const auto& child : layout.children("Style")) {
        // The null default tells a missing attribute from an empty one. When src is present, any
        // text inside the tag is ignored.
        if (const char* src = child.attribute("src").as_string(nullptr)) {
            // Without a sheet source, each src is reported as not found and the layout still
            // loads.
            const auto css = sheets ? sheets(src) : std::nullopt;
            if (css) {
                AddSheet(*top, *css, src);
            } else {
                Log::Error("Layout {}: style sheet '{}' not found", source, src);
            }
        } else {
            AddSheet(*top, child.text().get(), fmt::format("{} <Style>", source));
        }
    }
    return {std::move(top), {}};
}

LayoutDocument::Loaded LayoutDocument::LoadFile(const std::string& path, const SheetSource& sheets) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {nullptr, fmt::format("layout {}: cannot be read", path)};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, sheets);
}

}  // namespace Ulvane::Platform
