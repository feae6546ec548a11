#pragma once
#include "platform/assets/AssetException.h"
#include "ui/LayoutSource.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Testing {

// Layouts and sheets given as texts, installed as the layout source for its lifetime. Each
// load goes through the layout asset reader, as a package's would.
class LayoutTexts : public LayoutSource {
public:
    LayoutTexts() { LayoutSource::Install(this); }
    ~LayoutTexts() override { LayoutSource::Install(nullptr); }
    LayoutTexts(const LayoutTexts&) = delete;
    LayoutTexts& operator=(const LayoutTexts&) = delete;

    // `address` in `package`, as `View::LoadAsset` asks for it.
    void Add(LayoutPackage package, std::string address, std::string xml) {
        _layouts[{package, std::move(address)}] = std::move(xml);
    }
    void AddSheet(std::string name, std::string css) { _sheets[std::move(name)] = std::move(css); }

    LayoutAsset LoadLayout(LayoutPackage package, std::string_view address) override {
        loads.emplace_back(package, std::string(address));
        const auto found = _layouts.find({package, std::string(address)});
        if (found == _layouts.end()) {
            throw Platform::AssetException("no asset at '" + std::string(address) + "'");
        }
        return AssetReader<LayoutAsset>::Read(address, found->second);
    }
    std::optional<std::string> LoadSheet(std::string_view name) override {
        const auto found = _sheets.find(std::string(name));
        return found != _sheets.end() ? std::optional(found->second) : std::nullopt;
    }

    std::vector<std::pair<LayoutPackage, std::string>> loads;

private:
    std::map<std::pair<LayoutPackage, std::string>, std::string> _layouts;
    std::map<std::string, std::string> _sheets;
};

}  // namespace Ulvane::Testing
