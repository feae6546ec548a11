#pragma once
#include "platform/base/Lifetime.h"
#include "platform/render/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {

class Engine;
class Renderer3D;
class RenderTexture;
class Texture;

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

    // What cameras without a target drew, 720×1560 pixels until resized: the latest drawing,
    // or while pipelined the one before it.
    RenderTexture& Screen() { return *_screens[_front]; }
    void ResizeScreen(int width, int height);
    // Pipelined, cameras draw into one of two screens while the other, drawn a frame earlier,
    // is shown: a software driver then fills a frame while the next one is prepared, and
    // showing it waits for nothing. The picture lags one frame behind. Off by default.
    void SetPipelined(bool pipelined);
    // Frames whose drawing was skipped because nothing that it depends on had changed.
    std::size_t SkippedFrames() const { return _skipped; }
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
    std::shared_ptr<RenderTexture> _screens[2];
    int _front = 0, _back = 0;  // shown, and drawn last; the same unless pipelined
    bool _pipelined = false;
    // What the last drawing depended on, as bytes, and the textures it used (held, so that
    // a new texture never takes an old one's address).
    std::vector<unsigned char> _seen;
    std::vector<std::shared_ptr<const Texture>> _seenTextures;
    std::size_t _skipped = 0;
    std::size_t _lastTriangles = 0;
    Lifetime _lifetime;
};

}  // namespace Ulvane::Platform
