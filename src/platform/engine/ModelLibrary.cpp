/*
 * Looks an address up in the cache, then asks the loader for its bytes and passes them to
 * Model::Load with a reader for the files the model names. Only a successful load enters the
 * cache.
 */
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
    const Model::FileReader files = [this, address](std::string_view path) {
        return _files ? _files(address, path) : _loader(Beside(address, path));
    };
    auto loaded = Model::Load(*bytes, address, files);
    if (loaded.model) {
        _models.emplace(std::string(address), loaded.model);
    }
    return loaded;
}

// Cuts at the last slash: "sets/figures/a.gltf" with "a.bin" gives "sets/figures/a.bin", while
// "a.gltf" has no folder and gives plain "a.bin".
std::string ModelLibrary::Beside(std::string_view address, std::string_view path) {
    const auto slash = address.rfind('/');
    return slash == std::string_view::npos ? std::string(path) : fmt::format("{}/{}", address.substr(0, slash), path);
}

// Replaces an existing entry, unlike the emplace in Load; instances built from the earlier model
// keep it through their own pointer.
void ModelLibrary::Add(std::string address, std::shared_ptr<const Model> model) {
    _models[std::move(address)] = std::move(model);
}

}  // namespace Ulvane::Platform
