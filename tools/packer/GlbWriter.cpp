/*
 * Turns the lists of a `GlbDocument` into the bytes of one binary glTF file. `Write` builds the
 * JSON description section by section, while `Buffers` collects the raw bytes of pictures,
 * vertices, skins and key times in one blob and notes each piece in that same JSON. References
 * between the parts are plain positions in arrays, so items keep the order of the document's
 * lists. The blob is padded and its length recorded before the JSON becomes text, and the header
 * comes last, as it needs both final sizes.
 */
#include "GlbWriter.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

namespace Ulvane::Packer {
namespace {

using Json = nlohmann::json;

constexpr int Float = 5126;
constexpr int UnsignedShort = 5123;
constexpr int UnsignedInt = 5125;

// Holds a reference to the JSON that `Write` is filling, so that document must outlive it. Views
// and accessors are only ever appended, which keeps the indices already handed out valid.
class Buffers {
public:
    explicit Buffers(Json& json) : _json(json) {}

    int View(const void* data, std::size_t bytes) {
        // glTF wants accessor data aligned to its component size, and four bytes suit both floats
        // and the two index widths. After a picture of 10 bytes, two zeros are added and the next
        // view starts at 12. The filler belongs to no view.
        while (_bin.size() % 4 != 0) {
            _bin.push_back(0);
        }
        const auto offset = _bin.size();
        _bin.resize(offset + bytes);
        std::memcpy(_bin.data() + offset, data, bytes);
        _json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        return static_cast<int>(_json["bufferViews"].size()) - 1;
    }
    // `T` must be laid out without gaps exactly as `componentType` and `type` say, because the
    // view is a plain copy of the vector: 24 `glm::vec3` become 288 bytes with a count of 24.
    template <typename T>
    int Accessor(const std::vector<T>& values, int componentType, const char* type) {
        Json accessor = {{"bufferView", View(values.data(), values.size() * sizeof(T))},
                         {"componentType", componentType},
                         {"count", values.size()},
                         {"type", type}};
        _json["accessors"].push_back(std::move(accessor));
        return static_cast<int>(_json["accessors"].size()) - 1;
    }
    // Refers to the accessor made most recently, so bounds have to be set before the next
    // `Accessor` call.
    Json& Last() { return _json["accessors"].back(); }
    std::string& Bin() { return _bin; }

private:
    Json& _json;
    std::string _bin;
};

void Pad(std::string& bytes, char with) {
    while (bytes.size() % 4 != 0) {
        bytes.push_back(with);
    }
}

// Lowest byte first, whatever the host's own order, as the container demands: 0x46546C67 goes out
// as 67 6C 54 46, which reads "glTF".
void PutWord(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>(value >> shift & 255));
    }
}

}  // namespace

std::string GlbDocument::Write() const {
    Json json = {{"asset", {{"version", "2.0"}, {"generator", "ulvane-packer"}}}};
    Buffers buffers(json);

    json["scenes"] = {{{"nodes", Json::array()}}};
    json["scene"] = 0;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const auto& node = nodes[index];
        Json item = {{"name", node.name}};
        // Values equal to glTF's defaults are left out; a reader fills them in.
        if (node.translation != glm::vec3(0.0f)) {
            item["translation"] = {node.translation.x, node.translation.y, node.translation.z};
        }
        if (node.rotation != glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) {
            item["rotation"] = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
        }
        if (node.mesh >= 0) {
            item["mesh"] = node.mesh;
        }
        if (node.skin >= 0) {
            item["skin"] = node.skin;
        }
        if (!node.active) {
            item["extras"] = {{"active", false}};
        }
        json["nodes"].push_back(std::move(item));
        if (node.parent < 0) {
            json["scenes"][0]["nodes"].push_back(index);
        } else {
            // The parent's item must already be in the array, so a parent has to stand before its
            // children in `nodes`. Node 2 with parent 0 adds 2 to the children of item 0.
            json["nodes"][static_cast<std::size_t>(node.parent)]["children"].push_back(index);
        }
    }

    for (std::size_t index = 0; index < textures.size(); ++index) {
        json["images"].push_back(
            {{"bufferView", buffers.View(textures[index].data(), textures[index].size())}, {"mimeType", "image/png"}});
        // Every texture shares sampler 0, the single one added after this loop.
        json["textures"].push_back({{"source", index}, {"sampler", 0}});
    }
    if (!textures.empty()) {
        // Clamped, so that the transparent border of a feature picture is all that lies beyond it.
        json["samplers"] = {{{"magFilter", 9729}, {"minFilter", 9729}, {"wrapS", 33071}, {"wrapT", 33071}}};
    }
    for (const auto& material : materials) {
        Json pbr = {{"baseColorFactor", {material.color.r, material.color.g, material.color.b, material.color.a}},
                    {"metallicFactor", 0.0},
                    {"roughnessFactor", 1.0}};
        if (material.texture >= 0) {
            pbr["baseColorTexture"] = {{"index", material.texture}};
        }
        Json item = {{"name", material.name}, {"pbrMetallicRoughness", pbr}};
        // Without a mask no alpha mode is written, and glTF then treats the material as opaque
        // whatever its colour's alpha.
        if (material.mask) {
            item["alphaMode"] = "MASK";
            item["alphaCutoff"] = 0.5;
        }
        if (material.doubleSided) {
            item["doubleSided"] = true;
        }
        if (material.unlit) {
            item["extensions"] = {{"KHR_materials_unlit", Json::object()}};
            // Assigned, not appended, so that several unlit materials still list the extension
            // once.
            json["extensionsUsed"] = {"KHR_materials_unlit"};
        }
        json["materials"].push_back(std::move(item));
    }

    for (const auto& mesh : meshes) {
        Json primitives = Json::array();
        for (const auto& primitive : mesh.primitives) {
            Json attributes;
            attributes["POSITION"] = buffers.Accessor(primitive.positions, Float, "VEC3");
            // glTF requires bounds on positions. The starting values are inverted extremes, so the
            // first position replaces both.
            glm::vec3 low(1e9f);
            glm::vec3 high(-1e9f);
            for (const auto& position : primitive.positions) {
                low = glm::min(low, position);
                high = glm::max(high, position);
            }
            buffers.Last()["min"] = {low.x, low.y, low.z};
            buffers.Last()["max"] = {high.x, high.y, high.z};
            attributes["NORMAL"] = buffers.Accessor(primitive.normals, Float, "VEC3");
            if (!primitive.uvs.empty()) {
                attributes["TEXCOORD_0"] = buffers.Accessor(primitive.uvs, Float, "VEC2");
            }
            if (!primitive.colors.empty()) {
                attributes["COLOR_0"] = buffers.Accessor(primitive.colors, Float, "VEC4");
            }
            if (!primitive.joints.empty()) {
                attributes["JOINTS_0"] = buffers.Accessor(primitive.joints, UnsignedShort, "VEC4");
                attributes["WEIGHTS_0"] = buffers.Accessor(primitive.weights, Float, "VEC4");
            }
            Json item = {{"attributes", attributes}, {"mode", 4}};
            // With at most 65535 positions the highest index is 65534, which fits 16 bits and
            // stays clear of 65535, the value glTF reserves. This halves the index data of smaller
            // meshes.
            if (primitive.positions.size() <= 65535) {
                std::vector<std::uint16_t> small(primitive.indices.begin(), primitive.indices.end());
                item["indices"] = buffers.Accessor(small, UnsignedShort, "SCALAR");
            } else {
                item["indices"] = buffers.Accessor(primitive.indices, UnsignedInt, "SCALAR");
            }
            if (primitive.material >= 0) {
                item["material"] = primitive.material;
            }
            primitives.push_back(std::move(item));
        }
        json["meshes"].push_back({{"name", mesh.name}, {"primitives", primitives}});
    }

    for (const auto& skin : skins) {
        std::vector<float> matrices;
        for (const auto& matrix : skin.inverseBinds) {
            matrices.insert(matrices.end(), glm::value_ptr(matrix), glm::value_ptr(matrix) + 16);
        }
        // Stored through `View` because `Accessor` would count single floats: three joints give 48
        // floats in 192 bytes, yet the count must be 3.
        const int binds = buffers.View(matrices.data(), matrices.size() * sizeof(float));
        json["accessors"].push_back(
            {{"bufferView", binds}, {"componentType", Float}, {"count", skin.inverseBinds.size()}, {"type", "MAT4"}});
        Json item = {{"joints", skin.joints}, {"inverseBindMatrices", json["accessors"].size() - 1}};
        if (skin.skeleton >= 0) {
            item["skeleton"] = skin.skeleton;
        }
        json["skins"].push_back(std::move(item));
    }

    for (const auto& animation : animations) {
        Json samplers = Json::array();
        Json channels = Json::array();
        for (const auto& channel : animation.channels) {
            const int input = buffers.Accessor(channel.times, Float, "SCALAR");
            // The first and last times serve as the bounds, so a channel needs at least one key
            // and its times in ascending order.
            buffers.Last()["min"] = {channel.times.front()};
            buffers.Last()["max"] = {channel.times.back()};
            int output = 0;
            if (channel.rotation) {
                output = buffers.Accessor(channel.values, Float, "VEC4");
            } else {
                // Translations are kept as four floats but glTF expects three, so the fourth is
                // dropped here.
                std::vector<glm::vec3> moves;
                for (const auto& value : channel.values) {
                    moves.emplace_back(value);
                }
                output = buffers.Accessor(moves, Float, "VEC3");
            }
            samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            channels.push_back(
                {{"sampler", samplers.size() - 1},
                 {"target", {{"node", channel.node}, {"path", channel.rotation ? "rotation" : "translation"}}}});
        }
        json["animations"].push_back({{"name", animation.name}, {"samplers", samplers}, {"channels", channels}});
    }

    auto& bin = buffers.Bin();
    // Padded before its length is recorded, so that the JSON and the chunk header agree.
    Pad(bin, '\0');
    json["buffers"] = {{{"byteLength", bin.size()}}};
    std::string text = json.dump();
    // Spaces, since JSON allows them after its end where zero bytes would not parse.
    Pad(text, ' ');

    std::string out;
    PutWord(out, 0x46546C67);  // "glTF"
    PutWord(out, 2);
    // The file header, then both chunks with 8 bytes of header each: 400 bytes of text and 1000 of
    // data give 1428. Sizes are 32-bit, so the whole file must stay below 4 GiB.
    PutWord(out, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    PutWord(out, static_cast<std::uint32_t>(text.size()));
    PutWord(out, 0x4E4F534A);  // "JSON"
    out += text;
    PutWord(out, static_cast<std::uint32_t>(bin.size()));
    PutWord(out, 0x004E4942);  // "BIN"
    out += bin;
    return out;
}

}  // namespace Ulvane::Packer
