/*
 * Loads the SVGA movies found in the content folder through SvgaPlayer and checks that each one
 * decodes, has its bitmaps and paints something. The manifests give the addresses and file names,
 * the files are read into memory, and the player loads those bytes in a task that the test polls
 * to its end.
 */
#include "stage3d/movie/SvgaPlayer.h"

#include "platform/base/MainScheduler.h"
#include "platform/render/Canvas.h"
#include "support/Polling.h"
#include "support/TreePaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace Ulvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    // A file that cannot be opened gives an empty vector, not an error, so it would show up only
    // when the movie is loaded.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The packed movies of the SVGA package by address, as the content server serves them. The
// package also holds the pictures of the seat frames, which are left out.
std::map<std::string, std::vector<std::uint8_t>> PackedMovies() {
    std::map<std::string, std::vector<std::uint8_t>> movies;
    for (const auto& entry : fs::recursive_directory_iterator(Testing::ContentFolder())) {
        const auto name = entry.path().filename().string();
        if (entry.path().parent_path().filename() != "Online" || !name.starts_with("SvgaPackage_")) {
            continue;
        }
        std::ifstream in(entry.path());
        const auto manifest = nlohmann::json::parse(in);
        for (const auto& item : manifest.at("entries")) {
            const auto url = item.at("url").get<std::string>();
            if (!url.ends_with(".png")) {
                // The url is relative to the manifest's own folder. An address listed twice keeps
                // the bytes read last.
                movies[item.at("address")] = ReadBytes(entry.path().parent_path() / url);
            }
        }
    }
    return movies;
}

TEST(PackedMoviesTest, EveryPackedMovieLoadsAndDraws) {
    const auto movies = PackedMovies();
    // Without these two checks an empty or misplaced content folder would let the loop below pass
    // without testing a movie.
    ASSERT_GE(movies.size(), 3U);
    ASSERT_TRUE(movies.contains("Svga_crown_blackBg"));
    const char* shots = std::getenv("ULVANE_SHOTS");
    for (const auto& [address, bytes] : movies) {
        SvgaPlayer player;
        Platform::Lifetime lifetime;
        // Unset means still loading, an empty string means loaded, and other text is the reason
        // for a failure; hence the wait for a value before the text is compared.
        std::optional<std::string> error;
        lifetime.Start([&]() -> Platform::Task<> { error = co_await player.LoadSvgaFileData(bytes, address, "Svga"); });
        ASSERT_TRUE(Testing::PollUntil([&] { return error.has_value(); })) << address;
        ASSERT_EQ(*error, "") << address;
        EXPECT_EQ(player.MovieSize(), glm::vec2(750, 1334)) << address;
        EXPECT_EQ(player.SubSprites().size(), player.Sprites().size()) << address << ": a sprite without its bitmap";
        // A third of the way in, rounded down: a movie of 100 frames is drawn at frame 33.
        const int middle = player.TotalFrame() / 3;
        player.DrawFrame(middle);
        const auto pixels = player.Canvas()->Pixels();
        // Alpha is the top byte, so this counts pixels that are more than half opaque. The 2000
        // asked for are about 0.2% of a 750 × 1334 picture.
        const auto painted =
            std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) > 128; });
        EXPECT_GT(painted, 2000) << address << " draws next to nothing";
        // With ULVANE_SHOTS naming a folder, the frames are also written there to be looked at,
        // for example as movie_Svga_crown_blackBg.png.
        if (shots != nullptr) {
            player.Canvas()->WritePng(fs::path(shots) / ("movie_" + address + ".png"));
        }
    }
    // The full-screen burst that the frame-time benchmark plays.
    SvgaPlayer fireworks;
    Platform::Lifetime lifetime;
    std::optional<std::string> error;
    lifetime.Start([&]() -> Platform::Task<> {
        error = co_await fireworks.LoadSvgaFileData(movies.at("Svga_fireworks_full"), "fireworks", "Svga");
    });
    ASSERT_TRUE(Testing::PollUntil([&] { return error.has_value(); }));
    EXPECT_EQ(fireworks.SubSprites().size(), 50U);
}

}  // namespace
}  // namespace Ulvane
