// Feeds arbitrary bytes to the model reader as a downloaded .glb or .gltf: once on its own, and
// once with the files it names beside itself, so that their URIs and contents go through the
// same checks. A named picture is a small real one; any other file is the input itself.
//   build/dev/tests/fuzz/fuzz_model_reader -max_total_time=60
#include "platform/render/Model.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

using Ulvane::Platform::Model;

namespace {

// A 1×1 orange PNG.
constexpr std::uint8_t Picture[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                                    0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78,
                                    0x9C, 0x63, 0xF8, 0xDF, 0xC0, 0x00, 0x00, 0x04, 0x01, 0x01, 0x80, 0xC5, 0x2A, 0x18,
                                    0x5D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)Model::Load(bytes, "fuzz");
    const Model::FileReader beside = [&](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
        if (path.ends_with(".png")) {
            return std::vector<std::uint8_t>(std::begin(Picture), std::end(Picture));
        }
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
    (void)Model::Load(bytes, "fuzz", beside);
    return 0;
}
