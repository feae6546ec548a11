/*
 * Checks the folder layout under the persistent data path, the temporary file names and the MD5
 * helpers for strings and files. The tests work on real files in a scratch folder, and the fixture
 * points FileManager's static data path at a subfolder of it and clears it afterwards. File
 * digests read a bounded prefix, and the asynchronous variants deliver either a digest or the
 * stored exception.
 */
#include "foundation/FileManager.h"
#include "foundation/HashUtils.h"
#include "platform/base/MainScheduler.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace Ulvane {
namespace {

namespace fs = std::filesystem;

class FileManagerTest : public ::testing::Test {
protected:
    // The "data" folder is not created here, so the tests can observe when FileManager makes it.
    void SetUp() override { FileManager::SetPersistentDataPath((_root / "data").string()); }
    void TearDown() override { FileManager::SetPersistentDataPath(""); }
    fs::path Data() const { return _root / "data"; }

    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    Testing::ScratchFolder _scratch;
    // Refers into _scratch, which must therefore be declared, and so constructed, before it.
    const fs::path& _root = _scratch.Path();
};

TEST_F(FileManagerTest, FoldersAreCreatedOnDemandAndFilesAreNot) {
    EXPECT_FALSE(fs::exists(Data()));
    EXPECT_EQ(fs::path(FileManager::GetDir(Dir::Tmp)), Data() / "tmp");
    EXPECT_TRUE(fs::is_directory(Data() / "tmp"));

    const fs::path picture = FileManager::GetPath(Dir::ImageCache, "abc.png");
    EXPECT_EQ(picture, Data() / "image_cache" / "abc.png");
    EXPECT_TRUE(fs::is_directory(Data() / "image_cache"));
    EXPECT_FALSE(fs::exists(picture));

    // 5 matches no named folder, so the result is the data folder itself with no subfolder added.
    EXPECT_EQ(fs::path(FileManager::GetDir(static_cast<Dir>(5))), Data());
    EXPECT_EQ(fs::path(FileManager::GetPath("model/x.json")), Data() / "model/x.json");
    for (const auto dir : {Dir::Model, Dir::AudioCache, Dir::LyricsCache}) {
        EXPECT_TRUE(fs::is_directory(FileManager::GetDir(dir)));
    }
    EXPECT_EQ(fs::path(FileManager::GetDir(Dir::LyricsCache)).filename(), "lyrics_cache");
}

TEST_F(FileManagerTest, TemporaryNamesAreFreshIdentifiersInTmp) {
    const fs::path first = FileManager::GetTmpPath();
    const fs::path second = FileManager::GetTmpPath();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), Data() / "tmp");
    const auto name = first.filename().string();
    // The 36 characters are lower-case hex groups of 8, 4, 4, 4 and 12, with dashes at indexes 8,
    // 13, 18 and 23.
    ASSERT_EQ(name.size(), 36u);
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(name[i], '-');
        } else {
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(name[i])) && !std::isupper(name[i])) << name;
        }
    }
}

TEST_F(FileManagerTest, AFolderThatCannotBeMadeIsAnError) {
    // A regular file now occupies the name "data", so no "tmp" folder can be made beneath it.
    Write(_root / "data", "a file where the folder should be");
    EXPECT_THROW(FileManager::GetDir(Dir::Tmp), fs::filesystem_error);
    // An unset data path is a caller's mistake and not a disk failure, hence the different
    // exception type.
    FileManager::SetPersistentDataPath("");
    EXPECT_THROW(FileManager::GetTmpPath(), std::logic_error);
}

TEST_F(FileManagerTest, DigestsAreStandardMd5InLowerCaseHex) {
    EXPECT_EQ(HashUtils::MD5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HashUtils::MD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HashUtils::MD5String("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
    EXPECT_EQ(HashUtils::ToHex(HashUtils::MD5Bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(FileManagerTest, FileDigestsCoverAtMostTheBoundedPrefix) {
    std::string large(2'000'000, '\0');
    // The fixed seed gives the same bytes on every run, and varied content makes a digest over the
    // wrong part of the file show up.
    std::mt19937 generator(7);
    for (auto& c : large) {
        c = static_cast<char>(generator());
    }
    // The large file of 2,000,000 bytes must hash like its prefix. The "exact" file is sized by
    // the constant but checked against the literal 1,126,400, so changing the limit fails the
    // test. Shorter files are hashed whole, and an empty one gives the digest of empty input.
    const struct {
        std::string name, bytes, expected;
    } cases[] = {
        {"large", large, HashUtils::MD5String(std::string_view(large).substr(0, HashUtils::FileTruncateLength))},
        {"exact", large.substr(0, HashUtils::FileTruncateLength), HashUtils::MD5String(large.substr(0, 1'126'400))},
        {"small", "0123456789", HashUtils::MD5String("0123456789")},
        {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(_root / c.name, c.bytes);
        EXPECT_EQ(HashUtils::FileTruncateMD5String((_root / c.name).string()), c.expected);
    }
    // Confirms that the limit has an effect: the digest of the whole content differs from that of
    // the prefix.
    EXPECT_NE(HashUtils::FileTruncateMD5String((_root / "large").string()), HashUtils::MD5String(large));
    EXPECT_THROW(HashUtils::FileTruncateMD5Bytes((_root / "missing").string()), fs::filesystem_error);
    EXPECT_THROW(HashUtils::FileTruncateMD5Bytes(_root.string()), fs::filesystem_error);  // a folder
}

TEST_F(FileManagerTest, AsynchronousDigestsCompleteOnTheMainThread) {
    auto text = HashUtils::MD5StringAsync("abc");
    auto missing = HashUtils::FileTruncateMD5StringAsync((_root / "missing").string());
    // Waits up to about 5 seconds (500 times 10 ms) and does not run the scheduler, so both
    // results must become ready without its help.
    for (int i = 0; i < 500 && !(text.IsReady() && missing.IsReady()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the pool's real work
    }
    ASSERT_TRUE(text.IsReady() && missing.IsReady());
    EXPECT_EQ(text.Get(), "900150983cd24fb0d6963f7d28e17f72");
    // The failure on the worker is kept in the result and thrown again when it is read.
    EXPECT_THROW(missing.Get(), fs::filesystem_error);
    // Runs whatever is still queued so that it does not spill into a later test.
    Platform::MainScheduler::Instance().RunPending();
}

}  // namespace
}  // namespace Ulvane
