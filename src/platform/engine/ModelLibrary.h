#pragma once
#include "platform/render/Model.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

// glTF models by asset address, read once and shared by every instance. Where the bytes come
// from is the loader's business (the module's asset packages); an address is only ever
// handed to it, never opened here. Main thread only.
class ModelLibrary {
public:
    // The bytes at `address`, or none for an unknown address.
    using Loader = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view address)>;

    // The bytes of `path`, a file that the model at `address` names beside itself (already
    // checked to stay in its folder), read from where that model came from; none when absent.
    using FileLoader =
        std::function<std::optional<std::vector<std::uint8_t>>(std::string_view address, std::string_view path)>;

    // Without `files`, a model's files are looked up through `loader` at `Beside` addresses.
    explicit ModelLibrary(Loader loader = {}, FileLoader files = {})
        : _loader(std::move(loader)), _files(std::move(files)) {}
    void SetLoader(Loader loader) { _loader = std::move(loader); }

    // The address of `path` in the folder of the model at `address`: "figures/a.gltf" and
    // "a.bin" give "figures/a.bin". An address to look up, not a path to open.
    static std::string Beside(std::string_view address, std::string_view path);

    // The model at `address`, read on first use; an error (not kept, so a later call tries
    // again) for an unknown address or a broken file.
    Model::Loaded Load(std::string_view address);
    // Adds a model under `address` directly, as if the loader had given it.
    void Add(std::string address, std::shared_ptr<const Model> model);
    void Clear() { _models.clear(); }

private:
    Loader _loader;
    FileLoader _files;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> _models;
};

}  // namespace Ulvane::Platform
