#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

class Element;

// Loads layout documents into element trees. A document is one `Layout` element holding
// `Style` elements (a sheet as text, or `src="name"` for a sheet the caller supplies) and
// elements whose tag is their type:
//
//     <Layout class="screen">
//       <Style src="theme"/>
//       <Style>.title { font-size: 18px; color: var(--text); }</Style>
//       <Box name="header" class="row" style="height: 44px">
//         <Label name="title" class="title">Songs</Label>
//       </Box>
//     </Layout>
//
// Attributes: `name`, `class` (space-separated), `style` (inline CSS), `picking-mode`
// ("position" or "ignore"); others are kept for widgets. Text content (trimmed) becomes the
// element's text (a text field's value). The `Layout` element is the top of the tree and
// carries the sheets. The tags ScrollView, ListView, Slider, Toggle and TextField make those
// widgets, which read their own attributes; children of a scroll view go into its content.
class LayoutDocument {
public:
    struct Loaded {
        std::shared_ptr<Element> root;  // null on failure
        std::string error;              // why, naming the document
        explicit operator bool() const { return root != nullptr; }
    };
    // The text of the sheet named by `src`, or none when there is no such sheet.
    using SheetSource = std::function<std::optional<std::string>(std::string_view name)>;

    // Malformed XML or a document that is not a `Layout` fails as a whole. Problems inside
    // (a bad sheet, a missing `src`, a bad declaration) are logged as errors and skipped, so
    // the rest of the screen still shows. `source` names the document in messages.
    static Loaded Parse(std::string_view xml, std::string_view source, const SheetSource& sheets = {});
    // The same from a file; a missing or unreadable file is a failure, not a crash.
    static Loaded LoadFile(const std::string& path, const SheetSource& sheets = {});
};

}  // namespace Ulvane::Platform
