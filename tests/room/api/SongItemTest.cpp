/*
 * Checks how a SongItem turns its addresses into cache paths: which lyrics address wins, how a
 * file name is built from the MD5 of the whole address plus its extension, and that odd or
 * oversized addresses still name a plain file directly inside the cache folder. Each test sets its
 * own scratch folder as the data path and works out the expected paths from that folder.
 */
#include "foundation/FileManager.h"
#include "foundation/HashUtils.h"
#include "room/api/SongItem.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Ulvane {
namespace {

namespace fs = std::filesystem;

class SongItemTest : public ::testing::Test {
protected:
    // The data path is static state that outlasts a test, so it is set again for each one.
    void SetUp() override { FileManager::SetPersistentDataPath(folder.Path().string()); }

    Testing::ScratchFolder folder;
};

TEST_F(SongItemTest, LyricsFollowTheWordTimedAddressWhenThereIsOne) {
    const struct {
        const char* krc;
        const char* lrc;
        LyricsType type;
        const char* url;
    } cases[] = {
        {"", "http://cdn.test/a.lrc", LyricsType::Lrc, "http://cdn.test/a.lrc"},
        {"http://cdn.test/a.krc", "http://cdn.test/a.lrc", LyricsType::Krc, "http://cdn.test/a.krc"},
        {"", "", LyricsType::Lrc, ""},
    };
    for (const auto& c : cases) {
        const SongItem item{.krc_url = c.krc, .lrc_url = c.lrc};
        // The word-timed address wins when both are set; an item with neither still reports Lrc
        // and gets a path.
        EXPECT_EQ(item.GetLyricsType(), c.type) << c.krc;
        EXPECT_EQ(item.GetLyricsUrl(), c.url) << c.krc;
        EXPECT_EQ(item.GetLyricsPath(), (folder.Path() / "lyrics_cache" /
                                         (HashUtils::MD5String(c.url) + fs::path(c.url).extension().string()))
                                            .string());
    }
}

TEST_F(SongItemTest, CacheNamesAreTheHashAndTheAddressExtension) {
    const std::string longQuery = "http://cdn.test/a.krc?" + std::string(300, 'q');
    // 32 hash digits and a 223-byte extension make 255, the longest name a file may have.
    const std::string longest = "http://cdn.test/a." + std::string(222, 'x');
    // An extension that would push the name past 255 bytes is dropped whole, not cut: longest +
    // "y" would need 32 + 224 = 256. The last address is built with an explicit length, because a
    // plain literal would end at its NUL.
    const struct {
        std::string address;
        std::string extension;
    } cases[] = {
        {"http://cdn.test/a.mp3", ".mp3"},
        {"http://cdn.test/a.krc?t=1", ".krc?t=1"},
        {"http://cdn.test/song", ""},
        {"http://cdn.test/a.", ""},
        {"http://cdn.test/a.b/c", ""},
        {"a.mp3", ".mp3"},
        {"", ""},
        {longest, "." + std::string(222, 'x')},
        {longest + "y", ""},
        {longQuery, ""},
        {std::string("http://cdn.test/a.kr\0c", 22), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SongItem::CacheFileName(c.address), HashUtils::MD5String(c.address) + c.extension) << c.address;
    }
    // One address used for both audio and lyrics gives the same file name twice; only the folders
    // differ.
    const SongItem item{.url = "http://cdn.test/a.mp3", .krc_url = "http://cdn.test/a.mp3"};
    EXPECT_EQ(item.GetAudioPath(), (folder.Path() / "audio_cache" / SongItem::CacheFileName(item.url)).string());
    EXPECT_EQ(fs::path(item.GetLyricsPath()).filename(), fs::path(item.GetAudioPath()).filename());
}

// Whatever the address, the cache file can be created and lands inside its folder.
TEST_F(SongItemTest, HostileAddressesStayInTheirFolder) {
    const std::string hostile[] = {
        "../../../../etc/passwd",
        "/",
        "..",
        ".",
        "http://cdn.test/../../x.mp3",
        "http://cdn.test/a.mp3/..",
        "http://cdn.test/a..",
        "a.\\..\\..\\x",
        "http://cdn.test/a.mp3?next=/../../../x",
        "http://cdn.test/a.mp3?%2e%2e%2f",
        std::string("http://cdn.test/a.mp3\0/../../x", 30),
        std::string("http://cdn.test/x.\0", 19),
        "http://cdn.test/a." + std::string(4000, '.'),
        "http://cdn.test/a.mp3?" + std::string(4000, 'x'),
        "http://cdn.test/a.mp3?" + std::string(70000, '/'),
    };
    const auto audio = fs::canonical(FileManager::GetDir(Dir::AudioCache));
    for (const auto& address : hostile) {
        SCOPED_TRACE(address.substr(0, 60));
        const SongItem item{.url = address};
        const fs::path path = item.GetAudioPath();
        EXPECT_EQ(path.parent_path(), audio);
        // Creating the file is the real proof, since a name that is too long or holds a separator
        // would fail here.
        std::ofstream(path) << "audio";
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(fs::canonical(path).parent_path(), audio);
        fs::remove(path);
    }
    EXPECT_TRUE(fs::is_empty(audio));
    // The cache folder is the only entry in the data folder, so nothing was written beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace Ulvane
