// The catalogue over the packed content: its lists name the sample songs' files, and those
// addresses serve exactly what was packed.
#include "SandboxFixture.h"
#include "support/TreePaths.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>

namespace Ulvane::Sandbox {
namespace {

const std::filesystem::path Packed = Testing::PackedAssets();

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SongFilesTest : public SandboxFixture {
protected:
    // Serves the packed folder itself, so downloads can be compared byte for byte with the files
    // under `Packed`.
    SongFilesTest() : SandboxFixture(false, Packed) {}

    nlohmann::json Recommended() {
        const auto answer = Post("/karaoke/karaoke/song/recommend",
                                 R"({"start":0,"limit":50,"room_id":101,"song_type":1,"position":1})", Login(3));
        return answer["data"]["list"];
    }

    // The body at a full address of this sandbox; fails the test on anything but 200.
    std::string Download(const std::string& url) {
        // Song addresses are absolute, but the client already knows its host, so the origin is cut
        // off and the rest is requested as a path.
        const auto origin = _server->Origin();
        EXPECT_TRUE(url.starts_with(origin)) << url;
        const auto result = Client().Get(url.substr(origin.size()));
        if (!result || result->status != 200) {
            ADD_FAILURE() << url << " answers " << (result ? result->status : 0);
            return {};
        }
        return result->body;
    }
};

TEST_F(SongFilesTest, TheFirstRecommendedSongIsAShortWordTimedSampleWithItsOwnFiles) {
    const auto songs = Recommended();
    ASSERT_GE(songs.size(), 45U);
    const auto& first = songs[0];
    EXPECT_EQ(first["id"], 1001);
    EXPECT_EQ(first["name"], "晚风里的灯");
    EXPECT_NEAR(first["duration"].get<double>(), 25, 2);
    const auto songsFolder = Packed / "songs";
    EXPECT_EQ(Download(first["url"]), ReadFile(songsFolder / "1001.mp3"));
    EXPECT_EQ(Download(first["krc_url"]), ReadFile(songsFolder / "1001.krc"));
    EXPECT_EQ(Download(first["lrc_url"]), ReadFile(songsFolder / "1001.lrc"));
    EXPECT_TRUE(first["mv"]["is_default"]);
    EXPECT_EQ(Download(first["mv"]["url"]), ReadFile(songsFolder / "stage.mp4"));
    // The icon is checked by the first four bytes of the PNG signature alone. The escape `\x89`
    // ends before `P`, which is no hex digit.
    EXPECT_TRUE(Download(first["icon"]).starts_with("\x89PNG"));
}

// Every song plays packed files of its length; the kinds of the samples reach the lists.
TEST_F(SongFilesTest, EverySongOfTheListsNamesPackedFilesOfItsLength) {
    const auto index = nlohmann::json::parse(ReadFile(Packed / "songs" / "songs.json"))["songs"];
    std::map<std::string, double> lengths;
    for (const auto& song : index) {
        // The key is the full address a song must carry, so finding a listed `url` below proves
        // that it names a song of the index. For id 1001 the key ends in `/files/songs/1001.mp3`.
        lengths[fmt::format("{}/files/songs/{}.mp3", _server->Origin(), song["id"].get<int>())] = song["duration"];
    }
    bool empty = false;
    bool video = false;
    for (const auto& song : Recommended()) {
        SCOPED_TRACE(song["id"].get<int>());
        const auto length = lengths.find(song["url"]);
        // Has to be fatal, as `length` is dereferenced next.
        ASSERT_NE(length, lengths.end()) << song["url"];
        EXPECT_EQ(song["duration"].get<double>(), length->second);
        // `krc_url` is taken unless it is empty, then `lrc_url`. A song without lyrics still needs
        // an address that answers 200, with an empty body.
        const auto lyrics = Download(song["krc_url"] != "" ? song["krc_url"] : song["lrc_url"]);
        empty = empty || lyrics.empty();
        if (!song["mv"]["is_default"].get<bool>()) {
            video = true;
            EXPECT_GT(Download(song["mv"]["url"]).size(), 10000U);
        }
    }
    EXPECT_TRUE(empty) << "no song without lyrics";
    EXPECT_TRUE(video) << "no song with its own video";
    // The dotted path leads to an index that does exist, since it was read above, so a 200 would
    // mean that the path had been resolved and served. The song below has no file and gets a plain
    // 404.
    EXPECT_NE(Client().Get("/files/songs/../songs/songs.json")->status, 200);
    EXPECT_EQ(Client().Get("/files/songs/9999.mp3")->status, 404);
}

}  // namespace
}  // namespace Ulvane::Sandbox
