#pragma once
#include "platform/render/AnimationClip.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

class Mesh;
struct Material;

// A glTF 2.0 model read into this engine's axes: nodes with their local transforms, meshes
// with their materials, skins and animation clips. The file's right-handed axes are mirrored
// on x, so that a model that faces +z in the file faces +z (forward) here. Immutable once
// loaded, so that any number of instances share it.
class Model {
public:
    struct Node {
        std::string name;  // unique among its siblings: repeats get "_2", "_3"; unnamed ones "node<N>"
        std::string path;  // names from the scene's top node down, joined by '/'
        int parent = -1;
        std::vector<int> children;
        glm::vec3 translation{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int mesh = -1;       // into `meshes`
        int skin = -1;       // into `skins`
        bool active = true;  // false when the node's extras say "active": false
    };
    struct MeshPart {
        std::string name;
        std::shared_ptr<const Mesh> mesh;
        std::vector<std::shared_ptr<const Material>> materials;  // one per sub-mesh
    };
    struct Skin {
        std::string name;
        std::vector<int> joints;                     // node indices
        std::vector<glm::mat4> inverseBindMatrices;  // one per joint
    };
    // A model, or null with the reason in `error`.
    struct Loaded {
        std::shared_ptr<const Model> model;
        std::string error;
    };

    // Reads a file that a model names beside itself. `path` is the file's URI, already
    // checked to stay inside the model's own folder and normalised ("textures/skin.png");
    // none when there is no such file.
    using FileReader = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view path)>;

    // Reads a binary .glb, or a .gltf whose buffers and images are all embedded (data URIs);
    // nothing is read from files. Every index, accessor, view and stride is checked, so a
    // broken file gives an error and never reads out of bounds. `name` appears in messages.
    // A required extension that is not supported (mesh compression) refuses the file.
    // Pure: any thread may load.
    static Loaded Load(std::span<const std::uint8_t> bytes, std::string_view name = "model");
    // The same, with the buffers and images that the file names by relative URI read through
    // `files`. A URI that is absolute, has a scheme or steps out with "..", and a file that
    // `files` does not have, refuse the model with an error that names it.
    static Loaded Load(std::span<const std::uint8_t> bytes, std::string_view name, const FileReader& files);

    // `uri` (percent-decoded) as a path inside the model's folder, with "." steps and repeated
    // slashes dropped; none, with the reason in `error`, when it could lead anywhere else.
    static std::optional<std::string> RelativePath(std::string_view uri, std::string& error);
    // The files under `folder`, never outside it: a link that leads out is not followed.
    static FileReader FolderReader(std::filesystem::path folder);

    std::vector<Node> nodes;
    std::vector<int> roots;  // the top nodes of the default scene
    std::vector<MeshPart> meshes;
    std::vector<Skin> skins;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::vector<std::string> warnings;  // parts left out (morph targets, points and lines, normal maps)

    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    std::size_t TriangleCount() const;
};

}  // namespace Ulvane::Platform
