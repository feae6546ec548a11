#include "platform/engine/ModelLibrary.h"

#include <fmt/format.h>

namespace Ulvane::Platform {

Model::Loaded ModelLibrary::Load(std::string_view address) {
    if (const auto found = _models.find(address); found != _models.end()) {
        return {found->second, {}};
    }
    if (!_loader) {
        return {nullptr, fmt::format("no model loader for \"{}\"", address)};
    }
    const auto bytes = _loader(address);
    if (!bytes) {
        return {nullptr, fmt::format("no model at \"{}\"", address)};
    }
    auto loaded = Model::Load(*bytes, address);
    if (loaded.model) {
        _models.emplace(std::string(address), loaded.model);
    }
    return loaded;
}

void ModelLibrary::Add(std::string address, std::shared_ptr<const Model> model) {
    _models[std::move(address)] = std::move(model);
}

}  // namespace Ulvane::Platform
