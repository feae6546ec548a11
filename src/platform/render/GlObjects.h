#pragma once
#include <cstdint>

namespace Ulvane::Platform::Detail {

// GPU objects outlive neither their context nor their renderer. Objects made for the GPU
// (meshes, textures, render textures) remember the generation of the renderer that uploaded
// them, upload again for a newer one, and hand their names back here when destroyed on any
// thread; the renderer of that generation deletes them at its next frame.
enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

std::uint64_t GlGeneration();
// A new renderer begins a generation: names of older ones are forgotten, not deleted.
std::uint64_t BeginGlGeneration();
void ReleaseGl(GlKind kind, unsigned name, std::uint64_t generation);
// Deletes the released names of the current generation; the current context must be its.
void CollectGl();

}  // namespace Ulvane::Platform::Detail
