#include "GardenStaticParts.h"

#include "GlbWriter.h"
#include "PackError.h"
#include "ReadFile.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Ulvane::Packer {
namespace {

using Json = nlohmann::json;

glm::vec3 Vector(const Json& node, const char* key, glm::vec3 fallback) {
    const auto found = node.find(key);
    if (found == node.end() || !found->is_array() || found->size() != 3) {
        return fallback;
    }
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

// The node's place in its parent, as the engine reads it: Z turn first, then X, then Y.
glm::mat4 Local(const Json& node) {
    const glm::vec3 degrees = glm::radians(Vector(node, "rotation", glm::vec3(0)));
    const auto turn = glm::angleAxis(degrees.y, glm::vec3(0, 1, 0)) * glm::angleAxis(degrees.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(degrees.z, glm::vec3(0, 0, 1));
    return glm::translate(glm::mat4(1), Vector(node, "position", glm::vec3(0))) * glm::mat4_cast(turn) *
           glm::scale(glm::mat4(1), Vector(node, "scale", glm::vec3(1)));
}

// What code or taps may see in a node: a tag, an id, a layer, or being hidden.
bool Marked(const Json& node) {
    return node.contains("tag") || node.contains("id") || node.contains("layer") || node.value("active", true) == false;
}

bool PlainPart(const Json& node) {
    const auto components = node.value("components", Json::array());
    if (Marked(node) || !node.value("children", Json::array()).empty() || components.size() != 1) {
        return false;
    }
    const auto& part = components[0];
    return part.value("type", "") == "Primitive" && part.value("enabled", true) && !part.value("unlit", false) &&
           !part.contains("emissive") && part.value("alpha", 1.0) >= 1.0 &&
           Platform::Primitives::Named(part.value("shape", "cube")) != nullptr;
}

bool Group(const Json& node) {
    return !Marked(node) && node.value("components", Json::array()).empty();
}

class Merger {
public:
    Merger(std::string templateName, std::vector<SourceEntry>& made, const std::vector<std::string>& tags)
        : _template(std::move(templateName)), _made(made), _tags(tags) {}

    // Joins the plain parts below `scope`, then does the same below each object it keeps.
    void Scope(Json& scope) {
        std::vector<Placed> parts;
        Collect(scope, glm::mat4(1), parts);
        if (parts.size() < 2) {
            return;
        }
        // Drawing keeps the depth test's savings only if what is in front comes first; without a
        // camera to go by, small parts (on and before the ground) go before large ones (the ground).
        std::sort(parts.begin(), parts.end(), [](const Placed& a, const Placed& b) {
            return a.size != b.size ? a.size < b.size : a.order < b.order;
        });
        GlbDocument::Primitive joined{.material = 0};
        for (const auto& part : parts) {
            Add(part.node, part.place, joined);
        }
        const auto address = fmt::format("Models_merged_{}_{}", _template, _made.size() + 1);
        GlbDocument document;
        document.materials.push_back({.name = "parts"});
        document.meshes.push_back({"merged_parts", {std::move(joined)}});
        document.nodes.push_back({.name = "merged_parts", .mesh = 0});
        _made.push_back({.address = address, .file = address + ".glb", .tags = _tags, .bytes = document.Write()});
        scope["children"].push_back(
            {{"name", "merged_parts"}, {"components", {{{"type", "Model"}, {"address", address}}}}});
    }

private:
    struct Placed {
        Json node;  // a copy: the template's own node leaves it
        glm::mat4 place;
        float size;         // of its box in the scope's space
        std::size_t order;  // in the template
    };

    void Collect(Json& node, const glm::mat4& place, std::vector<Placed>& parts) {
        auto found = node.find("children");
        if (found == node.end() || !found->is_array()) {
            return;
        }
        Json kept = Json::array();
        for (auto& child : *found) {
            if (PlainPart(child)) {
                const auto at = place * Local(child);
                const auto size = Size(child, at);
                parts.push_back({std::move(child), at, size, parts.size()});
            } else if (Group(child)) {
                Collect(child, place * Local(child), parts);
                kept.push_back(std::move(child));
            } else {
                Scope(child);
                kept.push_back(std::move(child));
            }
        }
        *found = std::move(kept);
    }

    // The sum of the sides of the part's box as placed.
    static float Size(const Json& node, const glm::mat4& place) {
        const auto& bounds = Platform::Primitives::Named(node["components"][0].value("shape", "cube"))->LocalBounds();
        const auto extent = bounds.max - bounds.min;
        float size = 0;
        for (int axis = 0; axis < 3; ++axis) {
            size += glm::length(glm::vec3(place[axis])) * extent[axis];
        }
        return size;
    }

    // The part's mesh in the scope's space, written in the file's mirrored axes.
    static void Add(const Json& node, const glm::mat4& place, GlbDocument::Primitive& joined) {
        const auto& part = node["components"][0];
        const auto& data = Platform::Primitives::Named(part.value("shape", "cube"))->Data();
        const glm::vec3 colour = Vector(part, "color", glm::vec3(1));
        const glm::mat3 normals = glm::inverseTranspose(glm::mat3(place));
        const auto mirror = [](glm::vec3 value) { return glm::vec3(-value.x, value.y, value.z); };
        const auto first = static_cast<std::uint32_t>(joined.positions.size());
        for (std::size_t vertex = 0; vertex < data.positions.size(); ++vertex) {
            joined.positions.push_back(mirror(glm::vec3(place * glm::vec4(data.positions[vertex], 1))));
            joined.normals.push_back(mirror(glm::normalize(normals * data.normals[vertex])));
            joined.colors.emplace_back(colour, 1.0f);
        }
        // The reader's mirror turns every triangle over; swapping two corners here undoes it.
        for (std::size_t corner = 0; corner + 2 < data.indices.size(); corner += 3) {
            joined.indices.insert(joined.indices.end(), {first + data.indices[corner], first + data.indices[corner + 2],
                                                         first + data.indices[corner + 1]});
        }
    }

    std::string _template;
    std::vector<SourceEntry>& _made;
    const std::vector<std::string>& _tags;
};

std::string Text(const PackageSource& source, const SourceEntry& entry) {
    if (entry.bytes) {
        return *entry.bytes;
    }
    return ReadFile(source.folder / entry.file);
}

}  // namespace

void GardenStaticParts::Merge(PackageSource& source) {
    if (source.name != Package) {
        return;
    }
    std::vector<SourceEntry> made;
    for (auto& entry : source.entries) {
        if (!entry.address.starts_with("Prefabs_") || entry.file.extension() != ".json") {
            continue;
        }
        auto json = Json::parse(Text(source, entry), nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            throw PackError(fmt::format("{}: {} is no JSON object", source.folder.string(), entry.file.string()));
        }
        const auto before = made.size();
        Merger(entry.address.substr(8), made, entry.tags).Scope(json);
        if (made.size() != before) {
            entry.bytes = json.dump();
        }
    }
    source.entries.insert(source.entries.end(), std::make_move_iterator(made.begin()),
                          std::make_move_iterator(made.end()));
}

}  // namespace Ulvane::Packer
