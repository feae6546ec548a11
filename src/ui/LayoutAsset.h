#pragma once
#include "foundation/AssetReader.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ulvane {

namespace Platform {
class Element;
}

// A layout document read from an asset package: the element tree of one load. Every load of
// the address reads and builds a new tree, which the loading view takes over. Main thread.
class LayoutAsset {
public:
    // Parses `xml` (see `Platform::LayoutDocument`); `<Style src="name">` sheets come from
    // `LayoutSource::Current()`. Throws `Platform::AssetException` naming `address` when the
    // text is not a layout.
    static LayoutAsset Parse(std::string_view address, std::string_view xml);

    const std::string& Address() const { return _address; }
    // The top element of the tree (a `Layout` element carrying the document's sheets).
    const std::shared_ptr<Platform::Element>& Root() const { return _root; }

private:
    LayoutAsset(std::string address, std::shared_ptr<Platform::Element> root)
        : _address(std::move(address)), _root(std::move(root)) {}

    std::string _address;
    std::shared_ptr<Platform::Element> _root;
};

template <>
struct AssetReader<LayoutAsset> {
    static LayoutAsset Read(std::string_view address, const std::string& bytes) {
        return LayoutAsset::Parse(address, bytes);
    }
};

}  // namespace Ulvane
