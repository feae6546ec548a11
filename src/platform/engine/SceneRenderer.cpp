/*
 * Draws the active cameras in one pass at the engine's camera step. Cameras are sorted, lights and
 * mesh draw items gathered once for all of them, and every value the picture depends on is written
 * into a byte record. If that record equals the previous frame's, the drawing is skipped;
 * otherwise each camera filters the shared items by layer and renders into its own target or the
 * back screen. `_front` and `_back` choose the screen shown and the one drawn. Requested captures
 * follow, even on a skipped frame, and a flush ends a frame that drew.
 */
#include "platform/engine/SceneRenderer.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/render/GlObjects.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/Texture.h"

#include <algorithm>

namespace Ulvane::Platform {

// `error` is filled by `Renderer3D::Create`, whose failure is the one reported here. The
// constructor is private, which `std::make_unique` could not call, hence the plain `new`.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(Engine& engine, std::string& error) {
    auto renderer = Renderer3D::Create(error);
    if (!renderer) {
        return nullptr;
    }
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(engine, std::move(renderer)));
}

SceneRenderer::SceneRenderer(Engine& engine, std::unique_ptr<Renderer3D> renderer)
    : _engine(engine), _renderer(std::move(renderer)) {
    // Both screens exist from the start, so pipelining can be switched at any time without
    // allocating; without it the indexes stay equal and one screen is used.
    _screens[0] = std::make_shared<RenderTexture>(720, 1560);
    _screens[1] = std::make_shared<RenderTexture>(720, 1560);
    // The step captures `this`. `_lifetime` is declared last in the class and so is destroyed
    // first, before the screens and the renderer that the step uses; keep it last.
    _engine.AddFrameStep(FrameStep::Cameras, _lifetime, [this] { RenderCameras(); });
}

void SceneRenderer::ResizeScreen(int width, int height) {
    // Both screens change together, so that swapping them never changes the size. The size is part
    // of the record in `RenderCameras`, so cameras drawing to a screen are drawn again after a
    // change.
    for (auto& screen : _screens) {
        screen->Resize(width, height);
    }
}

void SceneRenderer::SetPipelined(bool pipelined) {
    _pipelined = pipelined;
    if (!pipelined) {
        // Leaving pipelined mode shows the latest drawing at once instead of one frame later.
        // Entering it needs no step here: the indexes part at the next frame that draws.
        _front = _back;
    }
}

// Defined here because the header only forward-declares `Renderer3D`, and `std::unique_ptr` needs
// the complete type to delete it.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::RenderCameras() {
    auto cameras = _engine.FindBehaviours<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
    // By depth, and in the order they were added where depths are equal.
    std::vector<std::pair<std::size_t, Camera*>> order;
    // `std::sort` does not keep the order of equal elements, so each camera carries its position
    // as a tie-break. Cameras A, B, C with depths 1, 0, 1 come out as B, A, C.
    for (auto* camera : cameras) {
        order.emplace_back(order.size(), camera);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.second->depth != b.second->depth ? a.second->depth < b.second->depth : a.first < b.first;
    });
    for (std::size_t index = 0; index < order.size(); ++index) {
        cameras[index] = order[index].second;
    }
    std::vector<LightSource> lights;
    Color ambientLight{0, 0, 0, 1};
    bool anyAmbient = false;
    for (const auto* light : _engine.FindBehaviours<Light>()) {
        if (!light->IsActiveAndEnabled()) {
            continue;
        }
        if (light->type == Light::Type::Ambient) {
            // Ambient lights add up: reds of 0.2 at intensity 1 and 0.4 at intensity 0.5 give 0.4.
            // The flag is kept apart from the sum, so an active ambient light of intensity 0 gives
            // black and not the default `ambient`.
            anyAmbient = true;
            ambientLight.r += light->color.r * light->intensity;
            ambientLight.g += light->color.g * light->intensity;
            ambientLight.b += light->color.b * light->intensity;
            continue;
        }
        // Lights beyond the limit are dropped in the order the engine lists them, with no regard
        // to distance or brightness. Ambient lights take no place in this count.
        if (lights.size() < Renderer3D::MaxLights) {
            const auto& transform = light->GetTransform();
            lights.push_back(
                {.type = light->type == Light::Type::Point ? LightSource::Type::Point : LightSource::Type::Directional,
                 .position = transform.Position(),
                 .direction = transform.Forward(),
                 .color = light->color,
                 .intensity = light->intensity,
                 .range = light->range});
        }
    }
    // Renderers are collected once; each camera takes the layers it sees.
    struct Entry {
        DrawItem item;
        int layer;
    };
    std::vector<Entry> entries;
    for (auto* renderer : _engine.FindBehaviours<MeshRenderer>()) {
        Entry entry{.layer = renderer->Object().Layer()};
        // Activity is tested first, so `Collect` does no work for a disabled renderer; a false
        // result keeps its item out of the frame.
        if (renderer->IsActiveAndEnabled() && renderer->Collect(entry.item)) {
            entries.push_back(entry);
        }
    }
    // Everything the drawing depends on, so that a frame that would draw the same pixels
    // into the same targets draws nothing. Textures change only through `SetImage`, meshes
    // never, render textures only here.
    std::vector<unsigned char> seen;
    // The previous record's size is a good guess for this one, which saves regrowing the vector
    // while it fills.
    seen.reserve(_seen.size());
    std::vector<std::shared_ptr<const Texture>> textures;
    // Copies the value's own bytes, so a pointer is recorded as an address and not as what it
    // points to. Anything behind a pointer that can change has to be appended separately, as the
    // material fields are below.
    const auto append = [&seen](const auto& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        seen.insert(seen.end(), bytes, bytes + sizeof(value));
    };
    append(Detail::GlGeneration());
    append(Texture::ContentSerial());
    // The same choice as in `draw` below; the two must agree. A change to `ambient` therefore
    // forces a redraw only while no ambient light is active.
    append(anyAmbient ? ambientLight : ambient);
    for (const auto& light : lights) {
        append(light.type);
        append(light.position);
        append(light.direction);
        append(light.color);
        append(light.intensity);
        append(light.range);
    }
    for (const auto* camera : cameras) {
        // `_back` still names the screen drawn last, as the swap comes later; the size recorded is
        // right for either screen because both have the same one.
        const RenderTexture* target = camera->target ? camera->target.get() : _screens[_back].get();
        append(camera);
        append(camera->target.get());
        append(target->Width());
        append(target->Height());
        append(camera->ViewMatrix());
        append(camera->ProjectionMatrix(static_cast<float>(target->Width()) / static_cast<float>(target->Height())));
        append(camera->clear);
        append(camera->clearColor);
        for (const auto& entry : entries) {
            // The outcome is recorded, not the layer or the camera's mask, so a change to either
            // that hides and reveals nothing costs no redraw.
            append(camera->Sees(entry.layer));
        }
    }
    for (const auto& entry : entries) {
        append(entry.item.mesh);
        append(entry.item.model);
        append(entry.item.lightmap.get());
        append(entry.item.lightmapScaleOffset);
        if (entry.item.lightmap) {
            textures.push_back(entry.item.lightmap);
        }
        // The count goes before the matrices, so that lists of different lengths cannot run
        // together. The matrices go in by content: a skinned item's model matrix is constant, and
        // only these show that its bones moved.
        append(entry.item.joints.size());
        seen.insert(seen.end(), reinterpret_cast<const unsigned char*>(entry.item.joints.data()),
                    reinterpret_cast<const unsigned char*>(entry.item.joints.data() + entry.item.joints.size()));
        append(entry.item.materials.size());
        for (const auto& material : entry.item.materials) {
            append(material.get());
            // An empty material slot is recorded by its null address alone.
            if (material) {
                append(material->baseColor);
                append(material->baseTexture.get());
                append(material->textureScale);
                append(material->textureOffset);
                append(material->emissive);
                append(material->emissiveTexture.get());
                append(material->occlusionTexture.get());
                append(material->occlusionStrength);
                append(material->alphaMode);
                append(material->alphaCutoff);
                append(material->doubleSided);
                append(material->unlit);
                for (const auto* texture :
                     {&material->baseTexture, &material->emissiveTexture, &material->occlusionTexture}) {
                    if (*texture) {
                        textures.push_back(*texture);
                    }
                }
            }
        }
    }
    const bool unchanged = seen == _seen;
    _seen = std::move(seen);
    // The previous textures are released only now, after the comparison, so the addresses in the
    // old record could not have been reused by new textures before it was made.
    _seenTextures = std::move(textures);

    std::vector<DrawItem> items;
    const auto draw = [&](const Camera* camera, RenderTexture* target) {
        items.clear();
        for (const auto& entry : entries) {
            if (camera->Sees(entry.layer)) {
                items.push_back(entry.item);
            }
        }
        RenderView view{.target = target,
                        .view = camera->ViewMatrix(),
                        .projection = camera->ProjectionMatrix(static_cast<float>(target->Width()) /
                                                               static_cast<float>(target->Height())),
                        .clearDepth = camera->clear != Camera::Clear::Nothing,
                        .ambient = anyAmbient ? ambientLight : ambient,
                        .lights = lights};
        // Depth is cleared in every mode but `Nothing`, color only in `Color`. In the other modes
        // a camera draws over what an earlier one left in the same target.
        if (camera->clear == Camera::Clear::Color) {
            view.clearColor = camera->clearColor;
        }
        _renderer->Render(view, items);
    };
    // What was drawn last is shown now: pipelined, it has had a frame to be filled.
    _front = _back;
    bool drew = false;
    if (unchanged) {
        // Counts the cameras' own drawing only; captures below may still draw in such a frame.
        ++_skipped;
    } else {
        // With both indexes at 0, a changed frame shows screen 0 and draws into 1. If the next
        // frame is unchanged, `_front` has already moved to 1 above and the finished picture
        // appears without drawing; the next change then draws into 0.
        if (_pipelined) {
            _back = 1 - _front;
        }
        for (const auto* camera : cameras) {
            draw(camera, camera->target ? camera->target.get() : _screens[_back].get());
        }
        drew = !cameras.empty();
        if (!_pipelined) {
            _front = _back;
        }
    }
    // Captures come after the frame's own drawing, so that they never disturb it.
    for (auto* camera : _engine.FindBehaviours<Camera>()) {
        for (auto& capture : camera->TakeCaptures()) {
            // The projection follows the capture's own target: 100×200 pixels give an aspect of
            // 0.5, whatever the camera's usual target is.
            draw(camera, capture.target.get());
            drew = true;
            if (capture.drawn) {
                capture.drawn();
            }
        }
    }
    // A frame that drew nothing keeps the earlier triangle count and has nothing to flush.
    if (drew) {
        _lastTriangles = _renderer->TakeTriangleCount();
        // The frame's pixels are filled while the UI is updated and painted, not when it is shown.
        _renderer->Flush();
    }
}

}  // namespace Ulvane::Platform
