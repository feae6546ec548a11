/*
 * Loads a glTF file, text or binary, into a `Model`. tinygltf parses it with callbacks that decode
 * pictures into a separate map and fetch named files only through the caller's reader. Nodes,
 * meshes, skins and clips are then converted in that order, because skins refer to nodes and clips
 * address nodes by path. Positions, normals, transforms and animation keys are mirrored in x on
 * the way; one of them left out would no longer fit the others. Broken data throws and becomes an
 * error result, while features that are merely not drawn add a warning.
 */
#include "platform/render/Model.h"

#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <tiny_gltf.h>
#pragma clang diagnostic pop

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace Ulvane::Platform {

namespace {

// A broken file: the message says what and where.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws from any depth of the conversion. `Read` catches it and puts the file's name in front, so
// a message needs to name only the place inside the file. The compiler checks the format against
// its arguments.
template <typename... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw Broken(fmt::format(format, std::forward<Args>(args)...));
}

// Mirrors x: the file's axes are right-handed, ours left-handed.
glm::vec3 Mirror(glm::vec3 value) {
    return {-value.x, value.y, value.z};
}

// Flipping x reverses turns about y and z but not about x: a quarter turn about y, (w 0.707, y
// 0.707), becomes (w 0.707, y -0.707). The glm constructor takes w first.
glm::quat Mirror(glm::quat value) {
    return {value.w, value.x, -value.y, -value.z};
}

// The flip goes on both sides because it is its own inverse: (F·A·F)·(F·B·F) = F·(A·B)·F, so
// mirrored matrices still multiply to the mirrored product, along a chain of parents too.
glm::mat4 Mirror(const glm::mat4& matrix) {
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    return flip * matrix * flip;
}

// The most elements an accessor without a buffer view (all zeros) may ask for: such a count costs
// memory without the file holding anything, and no model here comes near it.
constexpr std::size_t MaxUnbackedElements = std::size_t{1} << 24;

// Bytes per component, or 0 for an unknown type. `Accessor` refuses the 0, so the code behind it
// can multiply by the size without asking again.
int ComponentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Components per element, or 0 for an unknown shape. VEC4 and MAT2 both give 4, so a caller that
// compares counts cannot tell them apart.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
        case TINYGLTF_TYPE_MAT2:
            return 4;
        case TINYGLTF_TYPE_MAT3:
            return 9;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            return 0;
    }
}

// Checked access to the numbers and textures of one parsed file. It keeps references to the file
// and to the map of decoded pictures, so both must outlive it. `Read` uses a single instance for
// the whole load, which lets materials of different meshes share the textures cached in it.
class Reader {
public:
    Reader(const tinygltf::Model& file, std::map<int, std::shared_ptr<const Image>>& images)
        : _file(file), _images(images) {}

    // Reads accessor `index` as `count` × `components` numbers. Normalised integers become
    // 0..1 (or -1..1); other integers keep their value. Checks every offset against its buffer.
    std::vector<float> Floats(int index, int components, const char* what, std::size_t* countOut = nullptr) const {
        const auto& accessor = Accessor(index, what);
        if (ComponentCount(accessor.type) != components) {
            Fail("accessor {} ({}) has {} components per element, expected {}", index, what,
                 ComponentCount(accessor.type), components);
        }
        const auto count = accessor.count;
        // The elements are checked against their buffer before anything is made for them.
        const auto [data, stride] = Elements(accessor, index, what);
        std::vector<float> result(count * static_cast<std::size_t>(components), 0.0f);
        if (countOut != nullptr) {
            *countOut = count;
        }
        if (data == nullptr) {
            return result;  // all zeros, as the format says
        }
        const auto size = ComponentSize(accessor.componentType);
        for (std::size_t element = 0; element < count; ++element) {
            // Elements start `stride` bytes apart, which is more than their size when attributes
            // are interleaved: 12-byte positions with a stride of 32 start at 0, 32 and 64.
            const auto* at = data + element * stride;
            for (int component = 0; component < components; ++component) {
                result[element * static_cast<std::size_t>(components) + static_cast<std::size_t>(component)] =
                    Component(at + component * size, accessor.componentType, accessor.normalized);
            }
        }
        return result;
    }

    // Integer accessors (indices, joints), checked to be of an integer type.
    std::vector<std::uint32_t> Integers(int index, int components, const char* what) const {
        const auto& accessor = Accessor(index, what);
        // Going through `Floats` would not do for these: a float holds whole numbers exactly only
        // up to 16777216, and a larger index could come back as its neighbour.
        if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            Fail("accessor {} ({}) must hold unsigned integers", index, what);
        }
        if (ComponentCount(accessor.type) != components) {
            Fail("accessor {} ({}) has {} components per element, expected {}", index, what,
                 ComponentCount(accessor.type), components);
        }
        const auto [data, stride] = Elements(accessor, index, what);
        std::vector<std::uint32_t> result(accessor.count * static_cast<std::size_t>(components), 0);
        if (data == nullptr) {
            return result;
        }
        const auto size = ComponentSize(accessor.componentType);
        for (std::size_t element = 0; element < accessor.count; ++element) {
            for (int component = 0; component < components; ++component) {
                const auto* at = data + element * stride + static_cast<std::size_t>(component * size);
                std::uint32_t value = 0;
                if (size == 1) {
                    value = *at;
                } else if (size == 2) {
                    std::uint16_t word = 0;
                    // Copied rather than cast, since nothing here ensures that the address is
                    // aligned for a wider type.
                    std::memcpy(&word, at, 2);
                    value = word;
                } else {
                    std::memcpy(&value, at, 4);
                }
                result[element * static_cast<std::size_t>(components) + static_cast<std::size_t>(component)] = value;
            }
        }
        return result;
    }

    // A negative index means that the material names no texture and gives null. Otherwise the
    // texture is made on the first request and kept, so later requests return the same object. Its
    // index, picture and sampler are checked on the way, and a bad one fails the whole load.
    std::shared_ptr<const Texture> TextureAt(int index) {
        if (index < 0) {
            return nullptr;
        }
        if (const auto found = _textures.find(index); found != _textures.end()) {
            return found->second;
        }
        if (static_cast<std::size_t>(index) >= _file.textures.size()) {
            Fail("texture {} out of range ({} textures)", index, _file.textures.size());
        }
        const auto& texture = _file.textures[static_cast<std::size_t>(index)];
        if (texture.source < 0 || static_cast<std::size_t>(texture.source) >= _file.images.size()) {
            Fail("texture {} names image {}, which does not exist", index, texture.source);
        }
        // `DecodeImage` adds an entry only for a picture that decoded, so a missing one means that
        // there are no pixels to use.
        const auto image = _images.find(texture.source);
        if (image == _images.end() || !image->second) {
            Fail("image {} of texture {} could not be read", texture.source, index);
        }
        Texture::Sampling sampling;
        // A texture without a sampler keeps the defaults of `Sampling`.
        if (texture.sampler >= 0) {
            if (static_cast<std::size_t>(texture.sampler) >= _file.samplers.size()) {
                Fail("texture {} names sampler {}, which does not exist", index, texture.sampler);
            }
            const auto& sampler = _file.samplers[static_cast<std::size_t>(texture.sampler)];
            // Any other mode, known or not, counts as repeat, which is also glTF's default.
            const auto wrap = [](int mode) {
                return mode == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE     ? Texture::Wrap::Clamp
                       : mode == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? Texture::Wrap::Mirror
                                                                       : Texture::Wrap::Repeat;
            };
            sampling.wrapU = wrap(sampler.wrapS);
            sampling.wrapV = wrap(sampler.wrapT);
            // Smoothing is lost only when the file asks for NEAREST by name; an unset filter stays
            // smooth.
            sampling.smooth = sampler.magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST;
            // NEAREST and LINEAR are the two minification filters that use no mipmaps. The
            // remaining ones, and an unset filter, turn mipmaps on.
            sampling.mipmaps = sampler.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST &&
                               sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
        }
        auto made = std::make_shared<const Texture>(image->second, sampling);
        _textures[index] = made;
        return made;
    }

private:
    // Both read methods pass through here first. After it returns, the index is in range and
    // neither the component size nor the component count is 0, so the element size worked out in
    // `Elements` is at least 1. A sparse accessor is refused because its replacement values would
    // otherwise be silently left out.
    const tinygltf::Accessor& Accessor(int index, const char* what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _file.accessors.size()) {
            Fail("accessor {} ({}) out of range ({} accessors)", index, what, _file.accessors.size());
        }
        const auto& accessor = _file.accessors[static_cast<std::size_t>(index)];
        if (accessor.sparse.isSparse) {
            Fail("accessor {} ({}) is sparse, which is not supported", index, what);
        }
        if (ComponentSize(accessor.componentType) == 0 || ComponentCount(accessor.type) == 0) {
            Fail("accessor {} ({}) has an unknown component type or shape", index, what);
        }
        return accessor;
    }

    // Where accessor `index`'s elements start and their stride; no start for an accessor without
    // a buffer view, whose elements are zeros and whose count alone can then be checked.
    std::pair<const std::uint8_t*, std::size_t> Elements(const tinygltf::Accessor& accessor, int index,
                                                         const char* what) const {
        if (accessor.bufferView < 0) {
            if (accessor.count > MaxUnbackedElements) {
                Fail("accessor {} ({}) has {} elements and no buffer view", index, what, accessor.count);
            }
            return {nullptr, 0};
        }
        if (static_cast<std::size_t>(accessor.bufferView) >= _file.bufferViews.size()) {
            Fail("accessor {} ({}) names buffer view {}, which does not exist", index, what, accessor.bufferView);
        }
        const auto& view = _file.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= _file.buffers.size()) {
            Fail("buffer view {} names buffer {}, which does not exist", accessor.bufferView, view.buffer);
        }
        const auto& buffer = _file.buffers[static_cast<std::size_t>(view.buffer)].data;
        // Offset and length come from the file and are not added together: the length is compared
        // with what remains after the offset, so two huge numbers cannot wrap around and pass.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
            Fail("buffer view {} ({} bytes at {}) lies past the end of buffer {} ({} bytes)", accessor.bufferView,
                 view.byteLength, view.byteOffset, view.buffer, buffer.size());
        }
        const auto elementSize = static_cast<std::size_t>(ComponentSize(accessor.componentType)) *
                                 static_cast<std::size_t>(ComponentCount(accessor.type));
        // A view without a stride is tightly packed, so elements follow each other at their own
        // size. A given stride must cover at least one element, or neighbours would overlap.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        if (stride < elementSize || stride > 252) {
            Fail("buffer view {} has a stride of {} bytes for elements of {} bytes", accessor.bufferView,
                 view.byteStride, elementSize);
        }
        if (accessor.count > 0) {
            // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes
            // at a stride of 32 end at 2 × 32 + 12 = 76, so a view of 76 bytes is long enough.
            const std::uint64_t end =
                std::uint64_t{accessor.byteOffset} + std::uint64_t{stride} * (accessor.count - 1) + elementSize;
            if (end > view.byteLength) {
                Fail("accessor {} ({}) of {} elements ends at byte {}, past its buffer view of {} bytes", index, what,
                     accessor.count, end, view.byteLength);
            }
        }
        return {buffer.data() + view.byteOffset + accessor.byteOffset, stride};
    }

    static float Component(const std::uint8_t* at, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value = 0;
                // As in `Integers`, a copy works at any alignment. It takes the bytes in the
                // machine's own order, and glTF data is little-endian.
                std::memcpy(&value, at, 4);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? static_cast<float>(*at) / 255.0f : static_cast<float>(*at);
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto value = static_cast<float>(static_cast<std::int8_t>(*at));
                // A signed range reaches one step further down than up: -128 / 127 is about
                // -1.008. The maximum holds it at -1, so -128 and -127 read the same.
                return normalized ? std::max(value / 127.0f, -1.0f) : value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value = 0;
                std::memcpy(&value, at, 2);
                return normalized ? static_cast<float>(value) / 65535.0f : static_cast<float>(value);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t value = 0;
                std::memcpy(&value, at, 2);
                return normalized ? std::max(static_cast<float>(value) / 32767.0f, -1.0f) : static_cast<float>(value);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t value = 0;
                std::memcpy(&value, at, 4);
                return static_cast<float>(value);
            }
            default:
                return 0;
        }
    }

    const tinygltf::Model& _file;
    std::map<int, std::shared_ptr<const Image>>& _images;
    std::map<int, std::shared_ptr<const Texture>> _textures;
};

// A list of fewer than three numbers leaves the fallback in place, and one of exactly three gets
// alpha 1. Each number is clamped, so a factor of 1.5 counts as 1.
Color ColorOf(const std::vector<double>& factor, Color fallback) {
    if (factor.size() < 3) {
        return fallback;
    }
    const auto at = [&](std::size_t index) { return static_cast<float>(std::clamp(factor[index], 0.0, 1.0)); };
    return {at(0), at(1), at(2), factor.size() > 3 ? at(3) : 1.0f};
}

// A texture that a material can draw with: this renderer reads only the first coordinate set,
// and a mesh without coordinates would show a single texel stretched over it.
bool Usable(int index, int texCoord, bool hasUvs) {
    return index >= 0 && texCoord == 0 && hasUvs;
}

// Called for each primitive rather than once per material, because whether the emissive and
// occlusion textures can be drawn depends on the coordinates of the mesh at hand. Two primitives
// that name the same material therefore get separate objects, though their textures are shared
// through the reader.
std::shared_ptr<const Material> ReadMaterial(const tinygltf::Model& file, int index, bool hasUvs, Reader& reader,
                                             std::vector<std::string>& warnings) {
    // A primitive without a material gets the defaults of `Material`: white, opaque, lit and
    // without textures.
    if (index < 0) {
        return std::make_shared<const Material>();
    }
    if (static_cast<std::size_t>(index) >= file.materials.size()) {
        Fail("material {} out of range ({} materials)", index, file.materials.size());
    }
    const auto& source = file.materials[static_cast<std::size_t>(index)];
    const auto unusable = [&](const char* what) {
        warnings.push_back(
            fmt::format("material {}: its {} texture is not drawn: it needs a second coordinate set "
                        "or texture coordinates the mesh lacks",
                        index, what));
    };
    Material material;
    material.baseColor = ColorOf(source.pbrMetallicRoughness.baseColorFactor, material.baseColor);
    material.baseTexture = reader.TextureAt(source.pbrMetallicRoughness.baseColorTexture.index);
    material.emissive = ColorOf(source.emissiveFactor, material.emissive);
    if (const auto& emissive = source.emissiveTexture; emissive.index >= 0) {
        if (Usable(emissive.index, emissive.texCoord, hasUvs)) {
            material.emissiveTexture = reader.TextureAt(emissive.index);
        } else {
            // The factor scales the texture; alone it would light the whole surface evenly.
            material.emissive = {0, 0, 0, 0};
            unusable("emissive");
        }
    }
    if (const auto& occlusion = source.occlusionTexture; occlusion.index >= 0) {
        if (Usable(occlusion.index, occlusion.texCoord, hasUvs)) {
            material.occlusionTexture = reader.TextureAt(occlusion.index);
            material.occlusionStrength = static_cast<float>(std::clamp(occlusion.strength, 0.0, 1.0));
        } else {
            // Unlike in the emissive case no value has to be reset: without its texture the
            // occlusion strength has nothing to scale.
            unusable("occlusion");
        }
    }
    if (source.normalTexture.index >= 0) {
        warnings.push_back(fmt::format("material {}: normal maps are not drawn; the mesh's normals light it", index));
    }
    // Any word other than BLEND and MASK, or none at all, gives an opaque surface.
    material.alphaMode = source.alphaMode == "BLEND"  ? Material::AlphaMode::Blend
                         : source.alphaMode == "MASK" ? Material::AlphaMode::Mask
                                                      : Material::AlphaMode::Opaque;
    material.alphaCutoff = static_cast<float>(source.alphaCutoff);
    material.doubleSided = source.doubleSided;
    // Naming the extension is enough; its contents are not read.
    material.unlit = source.extensions.contains("KHR_materials_unlit");
    return std::make_shared<const Material>(std::move(material));
}

// Turns strips and fans into triangle lists.
std::vector<std::uint32_t> Triangles(std::vector<std::uint32_t> indices, int mode) {
    if (mode == TINYGLTF_MODE_TRIANGLES) {
        // Cuts off an incomplete last triangle: 8 indices become 6. `Mesh::Create` would refuse
        // the odd rest.
        indices.resize(indices.size() / 3 * 3);
        return indices;
    }
    std::vector<std::uint32_t> result;
    // Each step finishes the triangle that ends at `index`, so the loop starts at the third corner
    // and fewer than three indices give nothing.
    for (std::size_t index = 2; index < indices.size(); ++index) {
        if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
            // Every second triangle of a strip winds the other way round. Swapping its first two
            // corners makes them all face alike: the strip 0 1 2 3 gives 0 1 2 and then 2 1 3.
            if (index % 2 == 0) {
                result.insert(result.end(), {indices[index - 2], indices[index - 1], indices[index]});
            } else {
                result.insert(result.end(), {indices[index - 1], indices[index - 2], indices[index]});
            }
        } else {
            // A fan shares its first corner: 0 1 2 3 gives 0 1 2 and 0 2 3. `ReadMesh` lets no
            // mode through besides lists, strips and fans, so nothing else arrives here.
            result.insert(result.end(), {indices[0], indices[index - 1], indices[index]});
        }
    }
    return result;
}

// Joins the primitives of one mesh into common vertex and index lists. Each primitive that can be
// drawn adds one sub-mesh and one material at the same position, which is how the two find each
// other later. A skipped primitive adds neither, so these positions may differ from the numbers in
// the file.
Model::MeshPart ReadMesh(const tinygltf::Model& file, std::size_t meshIndex, Reader& reader,
                         std::vector<std::string>& warnings) {
    const auto& source = file.meshes[meshIndex];
    Model::MeshPart part;
    part.name = source.name;
    MeshData data;
    // `Mesh::Create` accepts an attribute array only when it is empty or as long as the positions.
    // If one primitive has an attribute, the others must therefore be padded with a default, and
    // that has to be known before the first vertex is added. Primitives that are skipped later
    // count here as well.
    bool anyNormals = false, anyUvs = false, anyColors = false, anySkin = false;
    for (const auto& primitive : source.primitives) {
        if (primitive.attributes.contains("NORMAL")) {
            anyNormals = true;
        }
        anyUvs = anyUvs || primitive.attributes.contains("TEXCOORD_0");
        anyColors = anyColors || primitive.attributes.contains("COLOR_0");
        anySkin = anySkin || primitive.attributes.contains("JOINTS_0");
    }
    for (std::size_t primitiveIndex = 0; primitiveIndex < source.primitives.size(); ++primitiveIndex) {
        const auto& primitive = source.primitives[primitiveIndex];
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
            primitive.mode != TINYGLTF_MODE_TRIANGLE_FAN) {
            warnings.push_back(
                fmt::format("mesh {} primitive {}: points and lines are not drawn", meshIndex, primitiveIndex));
            continue;
        }
        if (!primitive.targets.empty()) {
            warnings.push_back(
                fmt::format("mesh {} primitive {}: morph targets are ignored", meshIndex, primitiveIndex));
        }
        const auto attribute = [&](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found != primitive.attributes.end() ? found->second : -1;
        };
        if (attribute("POSITION") < 0) {
            Fail("mesh {} primitive {} has no positions", meshIndex, primitiveIndex);
        }
        std::size_t count = 0;
        // The positions set `count`, and the other attributes of the primitive are held to it by
        // `sized`.
        const auto positions = reader.Floats(attribute("POSITION"), 3, "POSITION", &count);
        const auto sized = [&](std::size_t size, int components, const char* what) {
            if (size != count * static_cast<std::size_t>(components)) {
                Fail("mesh {} primitive {}: {} has a different count than POSITION", meshIndex, primitiveIndex, what);
            }
        };
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        // Keeps the sum `first` + index, made in 32 bits further down, from wrapping: with at most
        // 2147483648 vertices in the mesh it always fits.
        if (std::uint64_t{first} + count > std::uint64_t{1} << 31) {
            Fail("mesh {} has too many vertices", meshIndex);
        }
        for (std::size_t vertex = 0; vertex < count; ++vertex) {
            data.positions.push_back(Mirror(glm::make_vec3(&positions[vertex * 3])));
        }
        if (anyNormals) {
            if (attribute("NORMAL") >= 0) {
                const auto normals = reader.Floats(attribute("NORMAL"), 3, "NORMAL");
                sized(normals.size(), 3, "NORMAL");
                for (std::size_t vertex = 0; vertex < count; ++vertex) {
                    data.normals.push_back(Mirror(glm::make_vec3(&normals[vertex * 3])));
                }
            } else {
                // The positions of this primitive are already in the list, so growing to their
                // length adds exactly its own share of defaults. Because the array is then not
                // empty, `Mesh::Create` computes no normals, and these vertices keep pointing up.
                data.normals.resize(data.positions.size(), glm::vec3(0, 1, 0));
            }
        }
        if (anyUvs) {
            if (attribute("TEXCOORD_0") >= 0) {
                const auto uvs = reader.Floats(attribute("TEXCOORD_0"), 2, "TEXCOORD_0");
                sized(uvs.size(), 2, "TEXCOORD_0");
                for (std::size_t vertex = 0; vertex < count; ++vertex) {
                    // Taken over unchanged: glTF too puts 0,0 at the top left of the texture.
                    data.uvs.push_back(glm::make_vec2(&uvs[vertex * 2]));
                }
            } else {
                data.uvs.resize(data.positions.size(), glm::vec2(0.0f));
            }
        }
        if (anyColors) {
            const int colors = attribute("COLOR_0");
            if (colors >= 0) {
                // Colours may come with three or four components, so the type is looked up before
                // the read; three get alpha 1. An index out of range is not reported here but
                // passed on to `Floats`, which fails with a proper message.
                const bool known = static_cast<std::size_t>(colors) < file.accessors.size();
                const int components =
                    known && file.accessors[static_cast<std::size_t>(colors)].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
                const auto values = reader.Floats(colors, components, "COLOR_0");
                sized(values.size(), components, "COLOR_0");
                for (std::size_t vertex = 0; vertex < count; ++vertex) {
                    const auto* at = &values[vertex * static_cast<std::size_t>(components)];
                    data.colors.emplace_back(at[0], at[1], at[2], components == 4 ? at[3] : 1.0f);
                }
            } else {
                data.colors.resize(data.positions.size(), glm::vec4(1.0f));
            }
        }
        if (anySkin) {
            if (attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0) {
                const auto joints = reader.Integers(attribute("JOINTS_0"), 4, "JOINTS_0");
                const auto weights = reader.Floats(attribute("WEIGHTS_0"), 4, "WEIGHTS_0");
                sized(joints.size(), 4, "JOINTS_0");
                sized(weights.size(), 4, "WEIGHTS_0");
                for (std::size_t vertex = 0; vertex < count; ++vertex) {
                    glm::u16vec4 joint(0);
                    for (int slot = 0; slot < 4; ++slot) {
                        const auto value = joints[vertex * 4 + static_cast<std::size_t>(slot)];
                        // Joints are stored in 16 bits, and the cast alone would turn 65536 into
                        // joint 0.
                        if (value > 0xFFFF) {
                            Fail("mesh {} primitive {}: joint index {} out of range", meshIndex, primitiveIndex, value);
                        }
                        joint[slot] = static_cast<std::uint16_t>(value);
                    }
                    data.joints.push_back(joint);
                    data.weights.push_back(glm::make_vec4(&weights[vertex * 4]));
                }
            } else {
                // A primitive without both skin attributes, inside a mesh that has a skinned one,
                // follows joint 0 with full weight.
                data.joints.resize(data.positions.size(), glm::u16vec4(0));
                data.weights.resize(data.positions.size(), glm::vec4(1, 0, 0, 0));
            }
        }
        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            indices = reader.Integers(primitive.indices, 1, "indices");
            for (const auto index : indices) {
                // This has to compare with the primitive's own count before `first` is added.
                // Afterwards an index that is too large could fall on a vertex of another
                // primitive and get past the check in `Mesh::Create`.
                if (index >= count) {
                    Fail("mesh {} primitive {}: index {} out of range for {} vertices", meshIndex, primitiveIndex,
                         index, count);
                }
            }
        } else {
            // A primitive without an index list uses its vertices in order, so the list is written
            // out as 0, 1, 2 and so on.
            indices.resize(count);
            for (std::size_t index = 0; index < count; ++index) {
                indices[index] = static_cast<std::uint32_t>(index);
            }
        }
        indices = Triangles(std::move(indices), primitive.mode);
        const auto firstIndex = static_cast<std::uint32_t>(data.indices.size());
        // The mirror turns every triangle over; swapping two corners turns it back.
        for (std::size_t index = 0; index + 2 < indices.size(); index += 3) {
            // With `first` = 10 the file's triangle 0 1 2 is stored as 10 12 11.
            data.indices.insert(data.indices.end(),
                                {first + indices[index], first + indices[index + 2], first + indices[index + 1]});
        }
        data.subMeshes.push_back({firstIndex, static_cast<std::uint32_t>(data.indices.size()) - firstIndex});
        // Asks whether this very primitive has coordinates, not `anyUvs`: padded ones are all zero
        // and would show one texel everywhere.
        part.materials.push_back(
            ReadMaterial(file, primitive.material, attribute("TEXCOORD_0") >= 0, reader, warnings));
    }
    std::string error;
    // Catches what is not checked above, such as a position that is not a finite number.
    part.mesh = Mesh::Create(std::move(data), error);
    if (!part.mesh) {
        Fail("mesh {}: {}", meshIndex, error);
    }
    return part;
}

// Converts one animation into channels, each with its own key times and values. Channels name
// their target by node path, so `ReadNodes` must have run. Channels for anything but translation,
// rotation and scale are left out, and a clip that ends up with no channel is still returned, with
// a warning.
AnimationClip ReadClip(const tinygltf::Model& file, std::size_t animationIndex, const Model& model, Reader& reader,
                       std::vector<std::string>& warnings) {
    const auto& source = file.animations[animationIndex];
    AnimationClip clip;
    // An unnamed animation is named by its place in the file, such as animation0, so that
    // `FindClip` can still find it.
    clip.name = source.name.empty() ? fmt::format("animation{}", animationIndex) : source.name;
    for (std::size_t channelIndex = 0; channelIndex < source.channels.size(); ++channelIndex) {
        const auto& channel = source.channels[channelIndex];
        using Property = AnimationClip::Channel::Property;
        using Interpolation = AnimationClip::Channel::Interpolation;
        Property property;
        if (channel.target_path == "translation") {
            property = Property::Translation;
        } else if (channel.target_path == "rotation") {
            property = Property::Rotation;
        } else if (channel.target_path == "scale") {
            property = Property::Scale;
        } else {
            continue;  // morph weights
        }
        if (channel.target_node < 0 || static_cast<std::size_t>(channel.target_node) >= model.nodes.size()) {
            Fail("animation {} channel {} targets node {}, which does not exist", animationIndex, channelIndex,
                 channel.target_node);
        }
        if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= source.samplers.size()) {
            Fail("animation {} channel {} names sampler {}, which does not exist", animationIndex, channelIndex,
                 channel.sampler);
        }
        const auto& sampler = source.samplers[static_cast<std::size_t>(channel.sampler)];
        AnimationClip::Channel out;
        out.target = model.nodes[static_cast<std::size_t>(channel.target_node)].path;
        out.property = property;
        // An unknown or missing word counts as linear.
        out.interpolation = sampler.interpolation == "STEP"          ? Interpolation::Step
                            : sampler.interpolation == "CUBICSPLINE" ? Interpolation::CubicSpline
                                                                     : Interpolation::Linear;
        out.times = reader.Floats(sampler.input, 1, "animation input");
        for (std::size_t key = 0; key < out.times.size(); ++key) {
            // Equal neighbouring times are accepted; only a step back fails. The finite test is
            // needed besides, because comparisons with NaN are false and would let it through.
            if (!std::isfinite(out.times[key]) || (key > 0 && out.times[key] < out.times[key - 1])) {
                Fail("animation {} channel {}: key times are not ascending", animationIndex, channelIndex);
            }
        }
        const int components = property == Property::Rotation ? 4 : 3;
        const auto values = reader.Floats(sampler.output, components, "animation output");
        // A cubic spline stores three entries per key: incoming tangent, value and outgoing
        // tangent. A rotation with 5 keys thus needs 5 × 3 × 4 = 60 numbers, and a linear one 20.
        const std::size_t perKey = out.interpolation == Interpolation::CubicSpline ? 3 : 1;
        if (values.size() != out.times.size() * perKey * static_cast<std::size_t>(components)) {
            Fail("animation {} channel {}: {} values for {} key times", animationIndex, channelIndex,
                 values.size() / static_cast<std::size_t>(components), out.times.size());
        }
        for (std::size_t value = 0; value < values.size(); value += static_cast<std::size_t>(components)) {
            if (property == Property::Rotation) {
                // The file stores x, y, z, w, while glm takes w first. Spline tangents go through
                // the same mirror as the values, which is right because it only changes signs.
                const auto mirrored =
                    Mirror(glm::quat(values[value + 3], values[value], values[value + 1], values[value + 2]));
                out.values.emplace_back(mirrored.x, mirrored.y, mirrored.z, mirrored.w);
            } else {
                const glm::vec3 vector = glm::make_vec3(&values[value]);
                // A scale keeps its signs, since stretching along an axis is the same seen in a
                // mirror. The fourth number is filler for vectors.
                out.values.emplace_back(property == Property::Translation ? Mirror(vector) : vector, 0.0f);
            }
        }
        if (!out.times.empty()) {
            // The times ascend, so the last one is the channel's latest; the clip lasts as long as
            // its longest channel.
            clip.duration = std::max(clip.duration, out.times.back());
        }
        clip.channels.push_back(std::move(out));
    }
    if (clip.channels.empty()) {
        warnings.push_back(
            fmt::format("animation {} (\"{}\") moves nothing: it has no channel of translation, "
                        "rotation or scale, and morph weights are not played",
                        animationIndex, clip.name));
    }
    return clip;
}

// Works in three passes: reads each node and notes its children's parent, collects the top nodes
// of the scene, then hands out names and paths from the top down. The last pass needs the finished
// tree, because a path is built from the parent's path and a name depends on the siblings named
// before.
void ReadNodes(const tinygltf::Model& file, Model& model) {
    const auto count = file.nodes.size();
    model.nodes.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        const auto& source = file.nodes[index];
        auto& node = model.nodes[index];
        // `Read` later looks up meshes and skins with these two numbers without checking the upper
        // bound again, so they must be valid from here on. A negative number means none.
        if (source.mesh >= 0 && static_cast<std::size_t>(source.mesh) >= file.meshes.size()) {
            Fail("node {} names mesh {}, which does not exist", index, source.mesh);
        }
        if (source.skin >= 0 && static_cast<std::size_t>(source.skin) >= file.skins.size()) {
            Fail("node {} names skin {}, which does not exist", index, source.skin);
        }
        node.mesh = source.mesh;
        node.skin = source.skin;
        // Parts that a figure shows only on demand (hair styles, props) start hidden.
        if (source.extras.IsObject() && source.extras.Has("active") && source.extras.Get("active").IsBool()) {
            node.active = source.extras.Get("active").Get<bool>();
        }
        // A full matrix takes precedence, and the separate translation, rotation and scale are
        // then not looked at.
        if (source.matrix.size() == 16) {
            glm::mat4 matrix(1.0f);
            for (int element = 0; element < 16; ++element) {
                // glTF and glm both store matrices column by column, so the sixteen numbers are
                // copied in order.
                glm::value_ptr(matrix)[element] = static_cast<float>(source.matrix[static_cast<std::size_t>(element)]);
            }
            glm::vec3 skew;
            glm::vec4 perspective;
            glm::quat rotation;
            // Mirroring before the split brings all three parts out in our axes. Skew and
            // perspective are dropped, as a node has no place for them. The split fails for a
            // singular matrix, for example one with a zero scale.
            if (!glm::decompose(Mirror(matrix), node.scale, rotation, node.translation, skew, perspective)) {
                Fail("node {} has a matrix that is not a transform", index);
            }
            node.rotation = glm::normalize(rotation);
        } else {
            if (source.translation.size() == 3) {
                node.translation =
                    Mirror(glm::vec3(source.translation[0], source.translation[1], source.translation[2]));
            }
            if (source.rotation.size() == 4) {
                node.rotation = glm::normalize(
                    Mirror(glm::quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                                     static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]))));
            }
            if (source.scale.size() == 3) {
                node.scale = glm::vec3(source.scale[0], source.scale[1], source.scale[2]);
            }
        }
        for (const int child : source.children) {
            if (child < 0 || static_cast<std::size_t>(child) >= count) {
                Fail("node {} has child {}, which does not exist", index, child);
            }
            // A parent is noted once and then blocks the node for others. This refuses a child
            // listed by two nodes, one listed twice by the same node, and a node that is its own
            // child.
            if (model.nodes[static_cast<std::size_t>(child)].parent >= 0 || static_cast<std::size_t>(child) == index) {
                Fail("node {} is the child of more than one node", child);
            }
            model.nodes[static_cast<std::size_t>(child)].parent = static_cast<int>(index);
            node.children.push_back(child);
        }
    }
    // A cycle leaves nodes that no top node reaches; they are refused below.
    const int sceneIndex = file.defaultScene >= 0 ? file.defaultScene : 0;
    // Only the nodes of one scene become top nodes: the default scene, or the first when none is
    // marked. A file without scenes uses every node that has no parent.
    if (!file.scenes.empty()) {
        if (static_cast<std::size_t>(sceneIndex) >= file.scenes.size()) {
            Fail("the default scene {} does not exist", sceneIndex);
        }
        for (const int root : file.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
            // A top node that also has a parent would take two places in the tree.
            if (root < 0 || static_cast<std::size_t>(root) >= count ||
                model.nodes[static_cast<std::size_t>(root)].parent >= 0) {
                Fail("scene {} names node {}, which is not a top node", sceneIndex, root);
            }
            model.roots.push_back(root);
        }
    } else {
        for (std::size_t index = 0; index < count; ++index) {
            if (model.nodes[index].parent < 0) {
                model.roots.push_back(static_cast<int>(index));
            }
        }
    }
    // Names and paths, top down; sibling names are made unique so paths find one object.
    std::vector<bool> seen(count, false);
    // Walks down depth first. A lambda cannot refer to itself, so it receives itself as `self`.
    // The set `siblings` belongs to the caller, one for each parent and one for the top, so equal
    // names are allowed under different parents.
    const auto name = [&](const auto& self, int index, const std::string& parentPath,
                          std::set<std::string>& siblings) -> void {
        auto& node = model.nodes[static_cast<std::size_t>(index)];
        // Every node has at most one parent and top nodes have none, so a second visit comes from
        // a scene that lists the same top node twice.
        if (seen[static_cast<std::size_t>(index)]) {
            Fail("node {} is reached twice", index);
        }
        seen[static_cast<std::size_t>(index)] = true;
        const auto& given = file.nodes[static_cast<std::size_t>(index)].name;
        std::string unique = given.empty() ? fmt::format("node{}", index) : given;
        // '/' separates path steps.
        std::replace(unique.begin(), unique.end(), '/', '_');
        // Tries numbers until the name is free: three siblings called Arm become Arm, Arm_2 and
        // Arm_3. Under a top node Body the second then has the path Body/Arm_2.
        for (int repeat = 2; !siblings.insert(unique).second; ++repeat) {
            unique = fmt::format("{}_{}", given.empty() ? fmt::format("node{}", index) : given, repeat);
        }
        node.name = unique;
        node.path = parentPath.empty() ? unique : parentPath + "/" + unique;
        std::set<std::string> children;
        for (const int child : node.children) {
            self(self, child, node.path, children);
        }
    };
    std::set<std::string> top;
    for (const int root : model.roots) {
        name(name, root, "", top);
    }
}

// Takes the place of tinygltf's own image decoding, so that pictures in a model meet the same
// limits and get the same premultiplied pixels as others. The picture goes into the map behind
// `user`, under its index, where `TextureAt` looks it up; tinygltf's structure receives only size
// and format, without pixels.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    // A negative size would turn into a huge unsigned one; as 0 it is refused as an empty picture.
    auto decoded = Image::Decode({bytes, static_cast<std::size_t>(std::max(size, 0))});
    if (!decoded.image) {
        *error += fmt::format("image {}: {}\n", index, decoded.error);
        return false;
    }
    image->width = decoded.image->Width();
    image->height = decoded.image->Height();
    image->component = 4;
    image->bits = 8;
    (*static_cast<std::map<int, std::shared_ptr<const Image>>*>(user))[index] = std::move(decoded.image);
    return true;
}

// The files that a model names, read through the caller's reader and nothing else: a URI is
// never opened as a path here. tinygltf asks whether a file exists before it reads it, and
// asks a second time under "./"; both name the same checked path.
struct Files {
    // Null when the model has to be self-contained; `FileExists` then refuses each file it has not
    // got.
    const Model::FileReader* reader = nullptr;
    // The bytes fetched so far by checked path, so "a.bin" and "./a.bin" share one entry.
    std::map<std::string, std::vector<unsigned char>, std::less<>> read;
    std::vector<std::string> problems;  // in the order met, each once

    // `Read` reports only the first entry, so the order matters.
    void Problem(std::string problem) {
        if (std::ranges::find(problems, problem) == problems.end()) {
            problems.push_back(std::move(problem));
        }
    }
};

// Does more than its name says: it fetches the bytes through the caller's reader and keeps them,
// and `ReadFile` later only hands them out. Returning false may leave tinygltf with no more than a
// warning, so the reason is also noted in `problems`, which `Read` checks after parsing.
bool FileExists(const std::string& uri, void* user) {
    auto& files = *static_cast<Files*>(user);
    std::string error;
    const auto path = Model::RelativePath(uri, error);
    if (!path) {
        files.Problem(fmt::format("file \"{}\" is refused: {}", uri, error));
        return false;
    }
    // A repeated question about the same file ends here and does not call the reader again.
    if (files.read.contains(*path)) {
        return true;
    }
    if (files.reader == nullptr) {
        files.Problem(fmt::format("file \"{}\" is not loaded: buffers and images must be embedded", *path));
        return false;
    }
    auto bytes = (*files.reader)(*path);
    if (!bytes) {
        files.Problem(fmt::format("file \"{}\" not found beside the model", *path));
        return false;
    }
    files.read.emplace(*path, std::move(*bytes));
    return true;
}

// Used where tinygltf would expand a path. Returning the text as it is keeps a '~' or '$' in a URI
// an ordinary character.
std::string SamePath(const std::string& path, void*) {
    return path;
}

// Serves only what `FileExists` has fetched before. The path is derived anew because `uri` may
// come with a leading "./" that the stored key lacks.
bool ReadFile(std::vector<unsigned char>* out, std::string* error, const std::string& uri, void* user) {
    auto& files = *static_cast<Files*>(user);
    std::string ignored;
    const auto path = Model::RelativePath(uri, ignored);
    const auto found = path ? files.read.find(*path) : files.read.end();
    if (found == files.read.end()) {
        *error += fmt::format("file \"{}\" is not available\n", uri);
        return false;
    }
    *out = found->second;
    return true;
}

// Loading has nothing to write, so a request to do so fails.
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Extensions that a file may require and this reader honours: quantised attributes are read
// like any other accessor, and an unlit material is drawn unlit.
bool Supported(std::string_view extension) {
    return extension == "KHR_materials_unlit" || extension == "KHR_mesh_quantization";
}

// The common route of both `Load` overloads. After parsing, a file that was refused or not found
// is reported first, since it explains the failure best; then a parse error, then an extension
// that is not supported. Only then is anything converted, and a failure during that drops the
// half-built model.
Model::Loaded Read(std::span<const std::uint8_t> bytes, std::string_view name, const Model::FileReader* reader) {
    if (bytes.empty()) {
        return {nullptr, fmt::format("{}: no data", name)};
    }
    // The cap also guarantees that the size fits the `unsigned` that tinygltf takes below.
    if (bytes.size() > std::size_t{1} << 30) {
        return {nullptr, fmt::format("{}: larger than 1 GiB", name)};
    }
    tinygltf::TinyGLTF loader;
    std::map<int, std::shared_ptr<const Image>> images;
    Files files{.reader = reader};
    // The callbacks keep the addresses of `images` and `files`, so both must live as long as
    // `loader` is used.
    loader.SetImageLoader(&DecodeImage, &images);
    loader.SetFsCallbacks({&FileExists, &SamePath, &ReadFile, &NoWrite, &files});
    tinygltf::Model file;
    std::string error, warning;
    // A binary file starts with the letters glTF; anything else, shorter data included, is tried
    // as JSON text.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool read = false;
    try {
        read = binary ? loader.LoadBinaryFromMemory(&file, &error, &warning, bytes.data(),
                                                    static_cast<unsigned>(bytes.size()), "")
                      : loader.LoadASCIIFromString(&file, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<unsigned>(bytes.size()), "");
    } catch (const std::exception& exception) {
        // `read` is still false at this point, so an exception ends up in the same message as an
        // ordinary parse error.
        error = exception.what();
    }
    // A missing image only warns inside tinygltf; here every file the model names must load.
    if (!files.problems.empty()) {
        return {nullptr, fmt::format("{}: {}", name, files.problems.front())};
    }
    if (!read) {
        // The messages of `DecodeImage` and `ReadFile` end in a line break, which would otherwise
        // trail the returned text.
        while (!error.empty() && error.back() == '\n') {
            error.pop_back();
        }
        return {nullptr, fmt::format("{}: not a readable glTF file: {}", name, error.empty() ? "unknown" : error)};
    }
    // Only extensions the file declares as required are refused. One that it merely uses is
    // ignored, and the model loads without it.
    for (const auto& extension : file.extensionsRequired) {
        if (!Supported(extension)) {
            return {nullptr, fmt::format("{}: needs the extension \"{}\", which is not supported", name, extension)};
        }
    }
    auto model = std::make_shared<Model>();
    try {
        Reader accessors(file, images);
        ReadNodes(file, *model);
        for (std::size_t index = 0; index < file.meshes.size(); ++index) {
            model->meshes.push_back(ReadMesh(file, index, accessors, model->warnings));
        }
        for (std::size_t index = 0; index < file.skins.size(); ++index) {
            const auto& source = file.skins[index];
            Model::Skin skin;
            skin.name = source.name;
            for (const int joint : source.joints) {
                if (joint < 0 || static_cast<std::size_t>(joint) >= model->nodes.size()) {
                    Fail("skin {} names joint node {}, which does not exist", index, joint);
                }
                skin.joints.push_back(joint);
            }
            if (skin.joints.size() > 256) {
                Fail("skin {} has {} joints; at most 256 are drawn", index, skin.joints.size());
            }
            if (source.inverseBindMatrices >= 0) {
                const auto values = accessors.Floats(source.inverseBindMatrices, 16, "inverse bind matrices");
                if (values.size() != skin.joints.size() * 16) {
                    Fail("skin {} has {} inverse bind matrices for {} joints", index, values.size() / 16,
                         skin.joints.size());
                }
                for (std::size_t joint = 0; joint < skin.joints.size(); ++joint) {
                    // Mirrored like the node transforms, so that each still undoes its joint's
                    // mirrored bind pose. The count was compared above, which keeps the sixteen
                    // numbers per joint inside `values`.
                    skin.inverseBindMatrices.push_back(Mirror(glm::make_mat4(&values[joint * 16])));
                }
            } else {
                // A skin without these matrices gets identity ones, one per joint, so both lists
                // stay equally long.
                skin.inverseBindMatrices.assign(skin.joints.size(), glm::mat4(1.0f));
            }
            model->skins.push_back(std::move(skin));
        }
        // This can only run once meshes and skins are both complete. Vertex joints are positions
        // in the skin's list, so a mesh whose weighted vertices reach joint 19 has a count of 20
        // and needs a skin of at least 20 joints. Nodes that lack a mesh or a skin are passed
        // over.
        for (const auto& node : model->nodes) {
            if (node.skin >= 0 && node.mesh >= 0 &&
                model->meshes[static_cast<std::size_t>(node.mesh)].mesh->JointCount() >
                    static_cast<int>(model->skins[static_cast<std::size_t>(node.skin)].joints.size())) {
                Fail("mesh {} uses joints beyond the {} of skin {}", node.mesh,
                     model->skins[static_cast<std::size_t>(node.skin)].joints.size(), node.skin);
            }
        }
        for (std::size_t index = 0; index < file.animations.size(); ++index) {
            model->clips.push_back(
                std::make_shared<const AnimationClip>(ReadClip(file, index, *model, accessors, model->warnings)));
        }
    } catch (const Broken& broken) {
        return {nullptr, fmt::format("{}: {}", name, broken.what())};
    } catch (const std::exception& exception) {
        // Other exceptions, such as failed allocations, become an error result too and do not
        // leave the function.
        return {nullptr, fmt::format("{}: {}", name, exception.what())};
    }
    return {std::move(model), {}};
}

}  // namespace

// Without a reader, a model that names a separate buffer or picture file is refused; everything
// must be embedded.
Model::Loaded Model::Load(std::span<const std::uint8_t> bytes, std::string_view name) {
    return Read(bytes, name, nullptr);
}

// The reader is kept by address and only used during this call, so a temporary is fine.
Model::Loaded Model::Load(std::span<const std::uint8_t> bytes, std::string_view name, const FileReader& files) {
    return Read(bytes, name, &files);
}

// Reduces a URI to plain steps joined by '/', or gives nothing and the reason: "./textures//a.png"
// becomes "textures/a.png". It works on the text alone and touches no file. `FileExists` and
// `ReadFile` both rely on it, so the same URI leads to the same key.
std::optional<std::string> Model::RelativePath(std::string_view uri, std::string& error) {
    if (uri.empty()) {
        error = "an empty URI";
        return std::nullopt;
    }
    // A call that takes a C string would stop at the zero byte and open another name than the one
    // checked here.
    if (uri.find('\0') != std::string_view::npos) {
        error = "it holds a zero byte";
        return std::nullopt;
    }
    if (uri.front() == '/' || uri.front() == '\\') {
        error = "an absolute path";
        return std::nullopt;
    }
    // A scheme ("http:", "file:") or a drive ("C:") comes before the first slash.
    if (uri.substr(0, uri.find('/')).find(':') != std::string_view::npos) {
        error = "a URI with a scheme";
        return std::nullopt;
    }
    if (uri.find('\\') != std::string_view::npos) {
        error = "a backslash is no path separator in a URI";
        return std::nullopt;
    }
    std::string path;
    // Takes one step per round; where no slash is left, the minimum turns "not found" into the end
    // of the text. For "a/b" the steps start at 0 and 2, then `at` becomes 4, past the length of
    // 3, and the loop ends.
    for (std::size_t at = 0; at <= uri.size();) {
        const auto end = std::min(uri.find('/', at), uri.size());
        const auto step = uri.substr(at, end - at);
        at = end + 1;
        if (step.empty() || step == ".") {
            continue;
        }
        // Refused even where an earlier step would make up for it, as in "a/../b".
        if (step == "..") {
            error = "it leads out of the model's folder";
            return std::nullopt;
        }
        if (!path.empty()) {
            path += '/';
        }
        path += step;
    }
    // Only empty and "." steps were found, as in "./".
    if (path.empty()) {
        error = "it names a folder";
        return std::nullopt;
    }
    return path;
}

// The returned reader holds its own copy of the folder, so it can outlive the caller's. Any
// failure gives nothing, without a reason, and `FileExists` reports it as a file not found.
Model::FileReader Model::FolderReader(std::filesystem::path folder) {
    return [folder = std::move(folder)](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
        std::error_code failed;
        // Resolved on every call, links included. Both paths must be in this form, or the
        // comparison below could differ for the same folder.
        const auto root = std::filesystem::canonical(folder, failed);
        if (failed) {
            return std::nullopt;
        }
        // `path` has no ".." step, but a link inside the folder could still point out of it.
        const auto target = std::filesystem::canonical(root / std::filesystem::path(std::string(path)), failed);
        if (failed || !std::filesystem::is_regular_file(target, failed)) {
            return std::nullopt;
        }
        // All steps of the folder must lead the target's path. Comparing step by step and not
        // letter by letter keeps "/models/cat2/a.bin" from counting as inside "/models/cat".
        if (std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first != root.end()) {
            return std::nullopt;
        }
        const auto size = std::filesystem::file_size(target, failed);
        // Tested before the buffer is allocated; the limit of 1 GiB is the same as for the model
        // itself.
        if (failed || size > std::uintmax_t{1} << 30) {
            return std::nullopt;
        }
        std::ifstream stream(target, std::ios::binary);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        // If the file has shrunk since its size was taken, the read comes up short and fails here,
        // where it would otherwise leave zeros at the end.
        if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            return std::nullopt;
        }
        return bytes;
    };
}

// The name must match exactly. Names may repeat, since `ReadClip` does not make them unique, and
// the first clip in file order then wins. Gives null when there is none.
std::shared_ptr<const AnimationClip> Model::FindClip(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip->name == name) {
            return clip;
        }
    }
    return nullptr;
}

// Counts each mesh once, however many nodes use it, so this is the size of the model's data and
// not of what is drawn.
std::size_t Model::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& part : meshes) {
        count += part.mesh->TriangleCount();
    }
    return count;
}

}  // namespace Ulvane::Platform
