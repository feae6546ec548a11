#pragma once
#include <memory>
#include <string_view>

namespace Ulvane::Platform {

class Mesh;

// Built-in meshes with normals and texture coordinates, centred on the origin, in world units.
// Each call returns one shared mesh per shape, made on first use. Main thread only.
class Primitives {
public:
    static std::shared_ptr<const Mesh> Cube();      // 1 on each side
    static std::shared_ptr<const Mesh> Sphere();    // diameter 1, 24 segments by 16 rings
    static std::shared_ptr<const Mesh> Cylinder();  // diameter 1, height 2, capped
    static std::shared_ptr<const Mesh> Plane();     // 10×10 on x and z, facing +y
    static std::shared_ptr<const Mesh> Quad();      // 1×1 on x and y, facing -z (towards a camera at -z)
    // By name: "cube", "sphere", "cylinder", "plane" or "quad"; null for any other.
    static std::shared_ptr<const Mesh> Named(std::string_view name);
};

}  // namespace Ulvane::Platform
