/*
 * Supplies layouts and style sheets, by default from the asset packages. `Current` returns the
 * installed source, or the package source when none is installed; the installed pointer is one
 * static shared by the process. In the package source a missing layout throws, while a missing
 * sheet gives an empty optional.
 */
#include "ui/LayoutSource.h"

#include "foundation/AssetsManager.h"

#include "platform/assets/AssetException.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace Ulvane {
namespace {

class PackageLayoutSource final : public LayoutSource {
public:
    LayoutAsset LoadLayout(LayoutPackage package, std::string_view address) override {
        auto asset = PackageOf(package).LoadAssetSync<LayoutAsset>(address);
        if (!asset.Success()) {
            throw Platform::AssetException(asset.Error());
        }
        // The tree outlives the handle, which is released at once.
        LayoutAsset layout = asset.AssetObject();
        asset.Release();
        return layout;
    }

    std::optional<std::string> LoadSheet(std::string_view name) override {
        // The module's own sheets (the theme) come first: the boot screen needs them before
        // any package has arrived.
        if (Platform::Engine::Exists()) {
            if (const auto* text = Platform::Engine::Current().GetResources().Load(name)) {
                return *text;
            }
        }
        // Only this lookup adds the prefix: a sheet "Main" is sought as "Main" in the engine's
        // resources, then as "GUI_Main" in the default package.
        auto asset = AssetsManager::Instance().DefaultPackage().LoadAssetSync<std::string>("GUI_" + std::string(name));
        if (!asset.Success()) {
            return std::nullopt;
        }
        // Copied before the release, since the text belongs to the asset.
        std::string text = asset.AssetObject();
        asset.Release();
        return text;
    }

private:
    static Package& PackageOf(LayoutPackage package) {
        auto& assets = AssetsManager::Instance();
        switch (package) {
            case LayoutPackage::Common:
                return assets.CommonPackage();
            case LayoutPackage::Live:
                return assets.LivePackage();
            case LayoutPackage::Garden:
                return assets.GardenPackage();
            case LayoutPackage::Default:
                // Leaves the switch for the return below, which also serves a value outside the
                // enum.
                break;
        }
        return assets.DefaultPackage();
    }
};

LayoutSource*& Installed() {
    static LayoutSource* source = nullptr;
    return source;
}

}  // namespace

LayoutSource& LayoutSource::Current() {
    static PackageLayoutSource packages;
    return Installed() != nullptr ? *Installed() : packages;
}

void LayoutSource::Install(LayoutSource* source) {
    // The pointer is not owned: the source must outlive its installation, and null brings the
    // package source back.
    Installed() = source;
}

}  // namespace Ulvane
