/*
 * Checks how the sandbox server hands out files: packages from the content folder, uploads from
 * the data folder, whole or by range. The tests write files to disk and fetch them by URL, then
 * ask for paths that lead out of those folders and expect an error that reveals nothing.
 */
#include "SandboxFixture.h"

#include <sys/stat.h>

namespace Ulvane::Sandbox {
namespace {

class FilesTest : public SandboxFixture {
protected:
    // The base class is already built here, so Content() can be used.
    FilesTest() {
        _package = Content() / "gift/v15/Android/Online";
        Write(_package / "GiftPackage.version", "3\n");
        Write(_package / "GiftPackage_3.json", R"({"package": "GiftPackage", "version": "3", "entries": []})");
        Write(_package / "files/rose.bin", Body());
    }

    // The cycling letters make a shifted range visible: byte 123457 must be 'j', since 123457 % 26
    // is 9.
    static std::string Body() {
        std::string body;
        for (int i = 0; i < 300000; ++i) {
            body += static_cast<char>('a' + i % 26);
        }
        return body;
    }

    std::filesystem::path _package;
};

constexpr const char* packageUrl = "/unity/assets/gift/v15/Android/Online/";

TEST_F(FilesTest, ServesPackageFilesAsAskedWithRange) {
    auto client = Client();
    // The query after the file name plays no part in finding the file.
    const auto version = client.Get(std::string(packageUrl) + "GiftPackage.version?t=1718000000");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_EQ(version->body, "3\n");
    const auto manifest = client.Get(std::string(packageUrl) + "GiftPackage_3.json");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(nlohmann::json::parse(manifest->body)["version"], "3");

    const auto whole = client.Get(std::string(packageUrl) + "files/rose.bin");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, Body());
    const auto rest = client.Get(std::string(packageUrl) + "files/rose.bin", {{"Range", "bytes=123457-"}});
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->status, 206);
    EXPECT_EQ(rest->body, Body().substr(123457));
    // Positions count from zero and include the last one, so 300000 bytes end at 299999 and this
    // part holds 176543.
    EXPECT_EQ(rest->get_header_value("Content-Range"), "bytes 123457-299999/300000");

    const auto missing = client.Get(std::string(packageUrl) + "files/tulip.bin");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(FilesTest, FindsFilesAddedAfterStartAndServesStoredUploads) {
    // Written while the server runs, so files must be looked up at each request and not from a
    // list made at start.
    Write(_package / "files/late.bin", "late");
    const auto late = Client().Get(std::string(packageUrl) + "files/late.bin");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->body, "late");

    // This opens the folder behind /files/, so what Store writes can be fetched by the name it
    // returns.
    FileFolder uploads(Data() / "uploads");
    const auto name = uploads.Store("picture bytes", "png");
    const auto stored = Client().Get("/files/" + name);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, "picture bytes");
    EXPECT_THROW(uploads.Store("x", "../png"), std::invalid_argument);
}

TEST_F(FilesTest, ServesNothingOutsideItsFolders) {
    // One link leads to a file outside and one to a folder outside; both lie within the content
    // folder, so checking the text of a path would not stop them.
    std::filesystem::create_symlink(Outside(), Content() / "linked.txt");
    std::filesystem::create_directory_symlink(_folder.Path(), Content() / "up");
    auto client = Client();
    // The percent sequences must reach the server exactly as written.
    client.set_url_encode(false);
    for (const std::string& path : std::vector<std::string>{
             "/unity/assets/../secret.txt", "/unity/assets/%2e%2e/secret.txt", "/unity/assets/%2E%2E/%2E%2E/etc/passwd",
             "/unity/assets/gift/../../secret.txt", "/unity/assets//secret.txt", "/unity/assets/%2fetc%2fpasswd",
             "/unity/assets/linked.txt", "/unity/assets/up/secret.txt", "/unity/assets/secret.txt%00.png",
             "/unity/assets/..%5c..%5csecret.txt", "/files/../secret.txt", "/files/../../" + Outside().string(),
             "/pictures/../secret.txt", "/karaoke/../secret.txt"}) {
        SCOPED_TRACE(path);
        const auto answer = client.Get(path);
        ASSERT_TRUE(answer);
        EXPECT_GE(answer->status, 400);
        // Most of the paths contain this word too, so an error body that repeated the path would
        // also fail.
        EXPECT_EQ(answer->body.find("secret"), std::string::npos);
    }
}

}  // namespace
}  // namespace Ulvane::Sandbox
