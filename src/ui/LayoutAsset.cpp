/*
 * Builds an element tree from layout text, asking the current `LayoutSource` for the style sheets
 * the parser names; a parse error becomes an exception.
 */
#include "ui/LayoutAsset.h"

#include "ui/LayoutSource.h"

#include "platform/assets/AssetException.h"
#include "platform/toolkit/LayoutDocument.h"

namespace Ulvane {

LayoutAsset LayoutAsset::Parse(std::string_view address, std::string_view xml) {
    auto loaded = Platform::LayoutDocument::Parse(
        xml, address, [](std::string_view name) { return LayoutSource::Current().LoadSheet(name); });
    if (!loaded) {
        throw Platform::AssetException(loaded.error);
    }
    return LayoutAsset(std::string(address), std::move(loaded.root));
}

}  // namespace Ulvane
