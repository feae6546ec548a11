#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Ulvane::Packer {

// A glTF 2.0 document kept as plain lists, written as one binary .glb. Indices refer into the
// document's own lists; the writer trusts them, so whoever fills it checks them.
struct GlbDocument {
    struct Material {
        std::string name;
        glm::vec4 color{1.0f};
        int texture = -1;   // into `textures`
        bool mask = false;  // alpha below 0.5 is cut away
        bool doubleSided = false;
        bool unlit = false;  // drawn in its colours as they are, its light baked in
    };
    struct Primitive {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec2> uvs;        // empty, or one per position
        std::vector<glm::vec4> colors;     // empty, or one per position
        std::vector<glm::u16vec4> joints;  // empty (rigid), or one per position with `weights`
        std::vector<glm::vec4> weights;
        std::vector<std::uint32_t> indices;  // triangles, counter-clockwise from outside
        int material = -1;
    };
    struct Mesh {
        std::string name;
        std::vector<Primitive> primitives;
    };
    struct Node {
        std::string name;
        int parent = -1;  // top nodes keep their order in the scene
        glm::vec3 translation{0.0f};
        glm::vec4 rotation{0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x, y, z, w
        int mesh = -1;
        int skin = -1;
        bool active = true;  // written as extras "active": false
    };
    struct Skin {
        std::vector<int> joints;
        std::vector<glm::mat4> inverseBinds;
        int skeleton = -1;
    };
    struct Channel {
        int node = 0;
        bool rotation = true;  // else translation
        std::vector<float> times;
        std::vector<glm::vec4> values;  // quaternions x, y, z, w; translations in xyz
    };
    struct Animation {
        std::string name;
        std::vector<Channel> channels;
    };

    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<std::string> textures;  // PNG files
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    std::string Write() const;
};

}  // namespace Ulvane::Packer
