#pragma once
#include "platform/base/Lifetime.h"
#include "platform/render/Color.h"

#include <memory>
#include <string>

namespace Ulvane::Platform {

class Engine;
class Renderer3D;
class RenderTexture;

// Draws the engine's cameras at its camera step, in ascending depth: each camera's visible
// renderers, lit by the scene's lights, into its target or into `Screen`, which the host
// presents under the UI. Made once the GL context is current, which must stay current at
// every frame and outlive this; destroyed before the engine. Main thread only.
class SceneRenderer {
public:
    // The renderer, or null with the reason in `error` (no GL context, shaders refused).
    static std::unique_ptr<SceneRenderer> Create(Engine& engine, std::string& error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // What cameras without a target draw into, 720×1560 pixels until resized.
    RenderTexture& Screen() { return *_screen; }
    const std::shared_ptr<RenderTexture>& SharedScreen() const { return _screen; }
    // The ambient light when the scene has no ambient `Light`: a dim warm grey.
    Color ambient{0.16f, 0.13f, 0.13f, 1};

    // Draws every camera now; the camera step calls it once a frame.
    void RenderCameras();
    // Triangles drawn by the last `RenderCameras`.
    std::size_t LastTriangleCount() const { return _lastTriangles; }
    Renderer3D& GetRenderer() { return *_renderer; }

private:
    SceneRenderer(Engine& engine, std::unique_ptr<Renderer3D> renderer);

    Engine& _engine;
    std::unique_ptr<Renderer3D> _renderer;
    std::shared_ptr<RenderTexture> _screen;
    std::size_t _lastTriangles = 0;
    Lifetime _lifetime;
};

}  // namespace Ulvane::Platform
