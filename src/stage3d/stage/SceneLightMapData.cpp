/*
 * Records which light map, and which part of it, each static mesh renderer uses, and applies that
 * record again later. The record comes either from the running scene through ExecuteAction or from
 * the template through ReadFields, and both fill the same three lists. InstallIntoScene then
 * writes the indices to the renderers and hands the textures to Lightmaps. A replacement texture
 * loader has to be set before ReadFields, which loads the textures at once.
 */
#include "stage3d/stage/SceneLightMapData.h"

#include "foundation/AssetsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Lightmaps.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/TemplateFields.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>

namespace Ulvane {

using namespace Platform;

namespace {

// Gives nullptr without a package, when the asset fails to load or when it cannot be decoded. Only
// the last case is logged here, as the decoder's error would otherwise be lost; ReadFields logs
// every texture it could not get.
std::shared_ptr<const Texture> PackageTexture(std::string_view address) {
    auto& assets = AssetsManager::Instance();
    if (assets.Packages().empty()) {
        return nullptr;
    }
    const auto asset = assets.DefaultPackage().LoadAssetSync<std::string>(address);
    if (!asset.Success()) {
        return nullptr;
    }
    const auto& bytes = asset.AssetObject();
    auto decoded = Image::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded.image) {
        Log::Warning("light map {}: {}", address, decoded.error);
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(decoded.image));
}

SceneLightMapData::TextureLoader& Loader() {
    static SceneLightMapData::TextureLoader loader = &PackageTexture;
    return loader;
}

}  // namespace

SceneLightMapData::LightMapData SceneLightMapData::LightMapData::From(MeshRenderer& renderer) {
    return {.meshRenderer = renderer.Object().GetRef(),
            .lightmapIndex = renderer.lightmapIndex,
            .lightmapScaleOffset = renderer.lightmapScaleOffset};
}

// An empty loader restores the package loader, so ReadFields can call Loader() without checking
// it.
void SceneLightMapData::SetTextureLoader(TextureLoader loader) {
    Loader() = loader ? std::move(loader) : TextureLoader(&PackageTexture);
}

// The lists are cleared first because both steps below only append; a second capture thus replaces
// the first.
void SceneLightMapData::ExecuteAction() {
    subExrLightMaps.clear();
    subDirLightMaps.clear();
    lightMaps.clear();
    LoadSubSceneLightMap();
    GetLightMapData(Object());
}

void SceneLightMapData::LoadSubSceneLightMap() {
    for (const auto& entry : Lightmaps::Current()) {
        if (entry.color) {
            subExrLightMaps.push_back(entry.color);
        }
    }
    for (const auto& entry : Lightmaps::Current()) {
        if (entry.direction) {
            subDirLightMaps.push_back(entry.direction);
        }
    }
}

// A node that is not static ends the walk for its whole subtree, so static children below it are
// not recorded.
void SceneLightMapData::GetLightMapData(SceneObject& node) {
    if (!node.IsStatic()) {
        return;
    }
    if (auto* renderer = node.GetBehaviour<MeshRenderer>()) {
        lightMaps.push_back(LightMapData::From(*renderer));
    }
    for (std::size_t index = 0; index < node.ChildCount(); ++index) {
        GetLightMapData(node.Child(index));
    }
}

void SceneLightMapData::SetAllLightmapData() {
    for (const auto& data : lightMaps) {
        auto* object = data.meshRenderer.Get();
        auto* renderer = object != nullptr ? object->GetBehaviour<MeshRenderer>() : nullptr;
        if (renderer == nullptr) {
            continue;
        }
        // The offset is added to the recorded index, not to the renderer's current one, so
        // repeated calls agree: with `startIndex` 2 and a recorded 1, the result is 3 each time.
        renderer->lightmapIndex = startIndex + data.lightmapIndex;
        renderer->lightmapScaleOffset = data.lightmapScaleOffset;
    }
}

void SceneLightMapData::InstallIntoScene() {
    SetAllLightmapData();
    std::vector<Lightmaps::Entry> entries;
    // The colour maps set the number of entries. With three colour and two direction maps the
    // third entry has no direction, and surplus direction maps are left out.
    for (std::size_t index = 0; index < subExrLightMaps.size(); ++index) {
        entries.push_back({.color = subExrLightMaps[index],
                           .direction = index < subDirLightMaps.size() ? subDirLightMaps[index] : nullptr});
    }
    Lightmaps::SetMode(Lightmaps::Mode::NonDirectional);
    Lightmaps::Set(std::move(entries));
}

void SceneLightMapData::ReadFields(const TemplateFields& fields) {
    startIndex = fields.Int("startIndex");
    const auto textures = [&](const char* name, auto& list) {
        for (const auto& address : fields.Strings(name)) {
            if (auto texture = Loader()(address)) {
                list.push_back(std::move(texture));
            } else {
                Log::Warning("{}: the light map {} cannot be loaded", fields.Path(), address);
            }
        }
    };
    textures("subExrLightMaps", subExrLightMaps);
    textures("subDirLightMaps", subDirLightMaps);
    const auto renderers = fields.Objects("renderers");
    // With exceptions turned off, malformed JSON gives a discarded value that is not an array, so
    // the checks below fail and the entries keep their defaults.
    const auto indices = nlohmann::json::parse(fields.Json("lightmapIndices"), nullptr, false);
    const auto offsets = nlohmann::json::parse(fields.Json("lightmapScaleOffsets"), nullptr, false);
    // The three lists are matched by position. A missing renderer still takes its place, and an
    // index or offset that is absent or of the wrong type leaves only that field at its default:
    // in [0, "x", 2] just the second entry is affected.
    for (std::size_t index = 0; index < renderers.size(); ++index) {
        LightMapData data;
        if (renderers[index] != nullptr) {
            data.meshRenderer = renderers[index]->GetRef();
        }
        if (indices.is_array() && index < indices.size() && indices[index].is_number_integer()) {
            data.lightmapIndex = indices[index].get<int>();
        }
        if (offsets.is_array() && index < offsets.size() && offsets[index].is_array() && offsets[index].size() == 4) {
            const auto& value = offsets[index];
            // All four parts are checked before any is read, because get<float>() throws on a
            // value that is not a number.
            bool numbers = true;
            for (const auto& part : value) {
                numbers = numbers && part.is_number();
            }
            if (numbers) {
                data.lightmapScaleOffset = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                            value[3].get<float>()};
            }
        }
        lightMaps.push_back(data);
    }
}

}  // namespace Ulvane
