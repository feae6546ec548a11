#pragma once
#include "platform/render/Model.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace Ulvane::Platform {
class Image;
}

namespace Ulvane::Packer {

// Draws one content file as the module would show it, so that an artist can check it before it
// ships: a glTF model posed by one of its clips, or one frame of a movie. It runs the module's
// own model reader, engine, renderer and movie player, off screen. Main thread; needs an
// OpenGL ES context for models. Throws `PackError` with the reason for a file it cannot draw.
class Preview {
public:
    struct Options {
        std::filesystem::path file;
        std::filesystem::path out;  // a PNG file
        double time = 0;            // seconds into the model's clip or the movie's play
        std::string clip;           // the model's clip by name; its first one when empty
    };
    struct Drawn {
        std::shared_ptr<const Platform::Image> picture;
        std::string summary;  // one line: what was drawn
    };

    // Model pictures are this size; a movie's is its view box.
    static constexpr int ModelWidth = 600;
    static constexpr int ModelHeight = 800;

    // Whether the bytes are a model (a .glb, or .gltf text) rather than a movie.
    static bool IsModel(std::span<const std::uint8_t> bytes);
    // The frame a play of the movie shows `time` seconds after it starts.
    static Drawn DrawMovie(std::span<const std::uint8_t> bytes, const std::string& name, double time);
    // The model facing the camera and framed whole, posed as `clip` is at `time`; a .gltf's
    // separate buffers and pictures are read through `files` (none: all must be embedded).
    static Drawn DrawModel(std::span<const std::uint8_t> bytes, const std::string& name, double time,
                           const std::string& clip, const Platform::Model::FileReader& files = {});
    // Draws `options.file` into `options.out`; the summary.
    static std::string Run(const Options& options);
    // The command line after "preview"; prints the summary or the reason, and gives the exit code.
    static int Main(std::span<char* const> arguments);
};

}  // namespace Ulvane::Packer
