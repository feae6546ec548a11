#pragma once
#include "platform/assets/AssetException.h"
#include "support/TreePaths.h"
#include "ui/LayoutSource.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace Ulvane::Testing {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The layouts of the common and default packages' sources and the theme, by address
// ("GUI_" and the file name), as the packed packages would give them, with the tests' own
// before them. Installed for its life.
class SourceLayouts final : public LayoutSource {
public:
    SourceLayouts() { LayoutSource::Install(this); }
    ~SourceLayouts() override { LayoutSource::Install(nullptr); }
    SourceLayouts(const SourceLayouts&) = delete;
    SourceLayouts& operator=(const SourceLayouts&) = delete;

    // A test's own layout in one package.
    void Add(LayoutPackage package, std::string address, std::string xml) {
        _added[{package, std::move(address)}] = std::move(xml);
    }

    LayoutAsset LoadLayout(LayoutPackage package, std::string_view address) override {
        if (const auto found = extra.find(std::string(address)); found != extra.end()) {
            return AssetReader<LayoutAsset>::Read(address, found->second);
        }
        if (const auto found = _added.find({package, std::string(address)}); found != _added.end()) {
            return AssetReader<LayoutAsset>::Read(address, found->second);
        }
        const char* packageFolder = package == LayoutPackage::Common    ? "content/CommonPackage"
                                    : package == LayoutPackage::Default ? "content/DefaultPackage"
                                                                        : nullptr;
        if (packageFolder != nullptr && address.starts_with("GUI_")) {
            const auto file = std::string(address.substr(4)) + ".xml";
            for (const auto* folder : {"layouts", "seats"}) {
                const auto path = Testing::SourceFolder() / packageFolder / folder / file;
                if (std::filesystem::is_regular_file(path)) {
                    return AssetReader<LayoutAsset>::Read(address, ReadText(path));
                }
            }
        }
        throw Platform::AssetException("no layout at '" + std::string(address) + "'");
    }
    std::optional<std::string> LoadSheet(std::string_view name) override {
        if (name != "theme") {
            return std::nullopt;
        }
        return ReadText(Testing::SourceFolder() / "src/app/resources/theme.css");
    }

    // Layouts of the tests themselves, by address, in any package.
    std::map<std::string, std::string> extra;

private:
    std::map<std::pair<LayoutPackage, std::string>, std::string> _added;
};

}  // namespace Ulvane::Testing
