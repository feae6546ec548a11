#pragma once
#include "ui/LayoutAsset.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

// The asset packages that hold layouts.
enum class LayoutPackage { Default, Common, Live, Garden };

// Where layouts and their named style sheets come from. By default the asset packages of
// `AssetsManager`; tests install a source of texts. Main thread.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    // The layout at `address` of `package`, loaded now. Throws `Platform::AssetException`
    // when it is missing or not a layout.
    virtual LayoutAsset LoadLayout(LayoutPackage package, std::string_view address) = 0;
    // The text of the sheet a layout names with `<Style src="name">`: in the packages' source
    // the module's resource `name`, else "GUI_" + name in the default package; none when
    // there is no such sheet.
    virtual std::optional<std::string> LoadSheet(std::string_view name) = 0;

    // The installed source, or the packages' when none is.
    static LayoutSource& Current();
    // Not owned; it must outlive its installation. Null restores the packages.
    static void Install(LayoutSource* source);
};

}  // namespace Ulvane
