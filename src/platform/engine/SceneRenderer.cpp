#include "platform/engine/SceneRenderer.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer3D.h"

#include <algorithm>

namespace Ulvane::Platform {

std::unique_ptr<SceneRenderer> SceneRenderer::Create(Engine& engine, std::string& error) {
    auto renderer = Renderer3D::Create(error);
    if (!renderer) {
        return nullptr;
    }
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(engine, std::move(renderer)));
}

SceneRenderer::SceneRenderer(Engine& engine, std::unique_ptr<Renderer3D> renderer)
    : _engine(engine), _renderer(std::move(renderer)), _screen(std::make_shared<RenderTexture>(720, 1560)) {
    _engine.AddFrameStep(FrameStep::Cameras, _lifetime, [this] { RenderCameras(); });
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::RenderCameras() {
    auto cameras = _engine.FindBehaviours<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
    // By depth, and in the order they were added where depths are equal.
    std::vector<std::pair<std::size_t, Camera*>> order;
    for (auto* camera : cameras) {
        order.emplace_back(order.size(), camera);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.second->depth != b.second->depth ? a.second->depth < b.second->depth : a.first < b.first;
    });
    for (std::size_t index = 0; index < order.size(); ++index) {
        cameras[index] = order[index].second;
    }
    _lastTriangles = 0;
    std::vector<LightSource> lights;
    Color ambientLight{0, 0, 0, 1};
    bool anyAmbient = false;
    for (const auto* light : _engine.FindBehaviours<Light>()) {
        if (!light->IsActiveAndEnabled()) {
            continue;
        }
        if (light->type == Light::Type::Ambient) {
            anyAmbient = true;
            ambientLight.r += light->color.r * light->intensity;
            ambientLight.g += light->color.g * light->intensity;
            ambientLight.b += light->color.b * light->intensity;
            continue;
        }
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
        if (renderer->IsActiveAndEnabled() && renderer->Collect(entry.item)) {
            entries.push_back(entry);
        }
    }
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
        if (camera->clear == Camera::Clear::Color) {
            view.clearColor = camera->clearColor;
        }
        _renderer->Render(view, items);
    };
    for (const auto* camera : cameras) {
        draw(camera, camera->target ? camera->target.get() : _screen.get());
    }
    // Captures come after the frame's own drawing, so that they never disturb it.
    for (auto* camera : _engine.FindBehaviours<Camera>()) {
        for (auto& capture : camera->TakeCaptures()) {
            draw(camera, capture.target.get());
            if (capture.drawn) {
                capture.drawn();
            }
        }
    }
    _lastTriangles = _renderer->TakeTriangleCount();
    // The frame's pixels are filled while the UI is updated and painted, not when it is shown.
    _renderer->Flush();
}

}  // namespace Ulvane::Platform
