/*
 * Collects vertex, index and animation data in one byte buffer while the matching glTF JSON grows
 * beside it, then writes both out in one of several forms. Data has to be appended first, because
 * the accessor index that an append returns is what meshes, skins and animations refer to. The
 * output methods work on copies, so one builder can be written with an embedded buffer, with a
 * buffer file or as a binary container. Two ready-made models at the end give tests a static mesh
 * with a node hierarchy and a skinned, animated one.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Ulvane::Platform::Testing {

// Builds small glTF files in memory: binary data goes into one buffer, embedded as a data URI.
struct GltfFile {
    nlohmann::json json = {{"asset", {{"version", "2.0"}}}};
    std::vector<std::uint8_t> bin;

    // Appends the values as one buffer view with one accessor over the whole of it, and returns
    // the accessor's index. `count` is in elements, not values: sixteen joint bytes are 4 VEC4
    // elements. `componentType` must describe T, since the bytes are copied as they stand.
    template <typename T>
    int Accessor(const std::vector<T>& values, int componentType, int count, const char* type) {
        // Starts each view on a 4-byte boundary. Triangle's 36 bytes of positions and 6 of indices
        // leave 42 in the buffer, so a further accessor would start at 44; the padding belongs to
        // no view.
        while (bin.size() % 4 != 0) {
            bin.push_back(0);
        }
        const auto offset = bin.size();
        const auto bytes = values.size() * sizeof(T);
        bin.resize(offset + bytes);
        std::memcpy(bin.data() + offset, values.data(), bytes);
        json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        json["accessors"].push_back({{"bufferView", json["bufferViews"].size() - 1},
                                     {"componentType", componentType},
                                     {"count", count},
                                     {"type", type}});
        return static_cast<int>(json["accessors"].size()) - 1;
    }
    // `components` must agree with `type`: nine floats at 3 per element give a VEC3 accessor with
    // a count of 3.
    int Floats(const std::vector<float>& values, const char* type, int components) {
        return Accessor(values, 5126, static_cast<int>(values.size()) / components, type);
    }

    static std::string Base64(const std::vector<std::uint8_t>& data) {
        static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t index = 0; index < data.size(); index += 3) {
            // Up to three bytes become 24 bits and then four characters of six bits. Missing bytes
            // count as zero and their characters become '='. The single byte 1 gives the chunk
            // 0x010000 and so "AQ==".
            const std::uint32_t chunk = std::uint32_t{data[index]} << 16 |
                                        (index + 1 < data.size() ? std::uint32_t{data[index + 1]} << 8 : 0) |
                                        (index + 2 < data.size() ? data[index + 2] : 0);
            out += alphabet[chunk >> 18 & 63];
            out += alphabet[chunk >> 12 & 63];
            out += index + 1 < data.size() ? alphabet[chunk >> 6 & 63] : '=';
            out += index + 2 < data.size() ? alphabet[chunk & 63] : '=';
        }
        return out;
    }

    // Returns JSON rather than bytes so that a test can alter the finished document before passing
    // it to Bytes.
    nlohmann::json Finished() const {
        auto document = json;
        document["buffers"] = {
            {{"byteLength", bin.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin)}}};
        return document;
    }
    static std::vector<std::uint8_t> Bytes(const nlohmann::json& document) {
        const auto text = document.dump();
        return {text.begin(), text.end()};
    }
    std::vector<std::uint8_t> Text() const { return Bytes(Finished()); }

    // The document with its buffer in a file of its own, named by `uri` (as written in the
    // file: relative, perhaps percent-encoded), for a folder that also holds `bin`.
    nlohmann::json WithBufferFile(const std::string& uri) const {
        auto document = json;
        document["buffers"] = {{{"byteLength", bin.size()}, {"uri", uri}}};
        return document;
    }

    // The same as a binary file, with the buffer in its own chunk.
    std::vector<std::uint8_t> Binary() const {
        auto document = json;
        auto data = bin;
        while (data.size() % 4 != 0) {
            data.push_back(0);
        }
        // No URI here, as the data follows in the binary chunk. The length stays the unpadded one:
        // Triangle states 42 while its chunk holds 44 bytes.
        document["buffers"] = {{{"byteLength", bin.size()}}};
        auto text = document.dump();
        // Spaces keep the padded text valid JSON; zero bytes would not.
        while (text.size() % 4 != 0) {
            text += ' ';
        }
        std::vector<std::uint8_t> out;
        // Writes the lowest byte first, whatever the byte order of the host.
        const auto word = [&](std::uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8) {
                out.push_back(static_cast<std::uint8_t>(value >> shift));
            }
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        word(2);
        // The total covers the 12-byte header and two chunks, each with 8 bytes of length and type
        // before its data. Both sizes are taken after padding, so the padding has to come first.
        word(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + data.size()));
        word(static_cast<std::uint32_t>(text.size()));
        word(0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        word(static_cast<std::uint32_t>(data.size()));
        word(0x004E4942);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
};

// One triangle on node "Tri" (translated to 1, 2, 3) with a child "Child".
inline GltfFile Triangle(std::vector<std::uint16_t> corners = {0, 1, 2}) {
    GltfFile file;
    const int positions = file.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    const int indices = file.Accessor(corners, 5123, static_cast<int>(corners.size()), "SCALAR");
    nlohmann::json primitive = {{"attributes", {{"POSITION", positions}}}, {"indices", indices}};
    file.json["meshes"] = nlohmann::json::array({nlohmann::json{{"primitives", nlohmann::json::array({primitive})}}});
    file.json["nodes"] = {{{"name", "Tri"}, {"mesh", 0}, {"translation", {1, 2, 3}}, {"children", {1}}},
                          {{"name", "Child"}}};
    file.json["scenes"] = {{{"nodes", {0}}}};
    return file;
}

// A strip two units high and 0.2 wide on bones "Root" (at the origin) and "Tip" (one unit up):
// the lower vertices follow Root, the upper Tip. Clip "Bend" turns Tip 90° about z over one
// second (linear) and moves Root one unit along z at 0.5 s (step).
inline GltfFile SkinnedStrip() {
    GltfFile file;
    const int positions = file.Floats({-0.1f, 0, 0, 0.1f, 0, 0, -0.1f, 2, 0, 0.1f, 2, 0}, "VEC3", 3);
    // Each vertex puts its full weight on the first of four joint slots. The numbers 0 and 1 index
    // the skin's "joints" list, not the nodes.
    const int joints =
        file.Accessor(std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 5121, 4, "VEC4");
    const int weights = file.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 4);
    const int indices = file.Accessor(std::vector<std::uint16_t>{0, 1, 3, 0, 3, 2}, 5123, 6, "SCALAR");
    // Matrices are column-major, so a translation sits in the last four of sixteen values. Tip's
    // is (0, -1, 0), which undoes its rest position; Root's matrix is the identity.
    const int inverseBind = file.Floats(
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1}, "MAT4", 16);
    const float half = 0.70710678f;
    const int times = file.Floats({0, 1}, "SCALAR", 1);
    // Quaternions in x, y, z, w order: the second holds sin 45° in z and cos 45° in w, a turn of
    // 90° about z.
    const int turns = file.Floats({0, 0, 0, 1, 0, 0, half, half}, "VEC4", 4);
    const int stepTimes = file.Floats({0, 0.5f}, "SCALAR", 1);
    const int moves = file.Floats({0, 0, 0, 0, 0, 1}, "VEC3", 3);
    nlohmann::json primitive = {{"attributes", {{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}},
                                {"indices", indices},
                                {"material", 0}};
    file.json["meshes"] = nlohmann::json::array({nlohmann::json{{"primitives", nlohmann::json::array({primitive})}}});
    file.json["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {0, 1, 0, 1}}}},
                               {"doubleSided", true},
                               {"extensions", {{"KHR_materials_unlit", nlohmann::json::object()}}}}};
    file.json["extensionsUsed"] = {"KHR_materials_unlit"};
    file.json["nodes"] = {{{"name", "Strip"}, {"mesh", 0}, {"skin", 0}},
                          {{"name", "Root"}, {"children", {2}}},
                          {{"name", "Tip"}, {"translation", {0, 1, 0}}}};
    file.json["skins"] = {{{"joints", {1, 2}}, {"inverseBindMatrices", inverseBind}}};
    file.json["animations"] = {{{"name", "Bend"},
                                {"samplers",
                                 {{{"input", times}, {"output", turns}},
                                  {{"input", stepTimes}, {"output", moves}, {"interpolation", "STEP"}}}},
                                {"channels",
                                 {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}},
                                  {{"sampler", 1}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}};
    file.json["scenes"] = {{{"nodes", {0, 1}}}};
    return file;
}

}  // namespace Ulvane::Platform::Testing
