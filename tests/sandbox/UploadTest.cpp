/*
 * Uploads bytes through the platform's client to the sandbox's storage and checks what is kept,
 * served and refused. The fixture reads the bucket, keys and upload address from the sandbox; a
 * test then makes a token for a key, sends the upload and asks for the file under that key. The
 * calls complete asynchronously, so the sending helper polls until the answer is ready. The
 * refusals also check that nothing reached the disk.
 */
#include "SandboxFixture.h"
#include "platform/assets/Sha256.h"
#include "platform/base/MainScheduler.h"
#include "platform/storage/UploadClient.h"
#include "platform/storage/UploadToken.h"
#include "support/Polling.h"

#include <ctime>
#include <fstream>

namespace Ulvane::Sandbox {
namespace {

using Platform::HttpResponse;
using Platform::UploadRequest;
using Platform::UploadToken;

// Makes repeatable binary data without storing it. With seed 1 the bytes run 1, 132, 7 (263 modulo
// 256), and as 131 is odd, any 256 bytes in a row hold every byte value, zero and line breaks
// included.
std::string Bytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131 + seed) % 256);
    }
    return bytes;
}

std::int64_t Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

class UploadTest : public SandboxFixture {
protected:
    UploadTest() {
        Platform::MainScheduler::Instance().Reset();
        storage = Get("/sandbox/storage")["data"];
    }

    // The default deadline is worked out anew at each call, an hour ahead. Pass one to get a token
    // that has run out.
    std::string Token(const std::string& key, std::int64_t deadline = Now() + 3600) const {
        return UploadToken::Make(storage["access_key"].get<std::string>(), storage["secret_key"].get<std::string>(),
                                 storage["bucket"].get<std::string>(), key, deadline);
    }

    // Fills in the upload address, so the tests leave `url` out, and blocks until the call is done
    // or the polling gives up.
    HttpResponse Send(UploadRequest request) {
        request.url = storage["upload_url"];
        auto call = client.Upload(std::move(request));
        EXPECT_TRUE(Testing::PollUntil([&] { return call.IsReady(); }));
        return call.Get();
    }

    // The text for a failed fetch can't be mistaken for a stored empty file, which would come back
    // as an empty string.
    std::string Served(const std::string& key) {
        const auto answer = Client().Get("/files/" + key);
        return answer && answer->status == 200 ? answer->body : "(not served)";
    }

    nlohmann::json storage;
    Platform::UploadClient client;
};

TEST_F(UploadTest, BuffersAndFilesAreKeptUnderTheirKeysWithProgress) {
    EXPECT_EQ(storage["bucket"], "ulvane-hz");
    EXPECT_EQ(storage["upload_url"], _server->Origin() + "/upload");
    EXPECT_EQ(storage["access_key"].get<std::string>().size(), 40U);
    EXPECT_NE(storage["secret_key"], storage["access_key"]);

    const std::string icon = "unity/face/icon_1b4e28ba-2fa1-11d2-883f-0016d3cca427.png";
    const auto picture = Bytes(70'000, 1);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    const auto buffer = Send({.token = Token(icon),
                              .key = icon,
                              .data = picture,
                              .contentType = "image/png",
                              .progress = [&](auto sent, auto total) { reports.emplace_back(sent, total); }});
    ASSERT_EQ(buffer.status, 200) << buffer.error << buffer.body;
    EXPECT_EQ(nlohmann::json::parse(buffer.body),
              (nlohmann::json{{"key", icon}, {"hash", Platform::Sha256Of(picture)}}));
    EXPECT_EQ(Served(icon), picture);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, reports.back().second);
    // The total counts the whole form, with its other fields and boundaries, so it is above the
    // 70,000 bytes of the picture.
    EXPECT_GT(reports.back().second, picture.size());

    const std::string take = "a/b/m.aac";
    const auto recording = Bytes(400'000, 2);
    const auto path = _folder.Path() / "kg_record.aac";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the upload reads it.
    std::ofstream(path, std::ios::binary) << recording;
    reports.clear();
    const auto file = Send({.token = Token(take), .key = take, .file = path, .progress = [&](auto sent, auto total) {
                                reports.emplace_back(sent, total);
                            }});
    ASSERT_EQ(file.status, 200) << file.error << file.body;
    EXPECT_EQ(nlohmann::json::parse(file.body)["hash"], Platform::Sha256Of(recording));
    EXPECT_EQ(Served(take), recording);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, reports.back().second);

    // A second upload of a key replaces the first.
    const auto again = Send({.token = Token(take), .key = take, .data = "shorter"});
    ASSERT_EQ(again.status, 200) << again.error << again.body;
    EXPECT_EQ(Served(take), "shorter");
    EXPECT_EQ(Served(icon), picture);
}

TEST_F(UploadTest, RefusesBadTokensAndKeysThatAreNoPlainPath) {
    const std::string key = "unity/face/icon_2.png";
    const auto access = storage["access_key"].get<std::string>();
    const auto secret = storage["secret_key"].get<std::string>();
    const auto later = Now() + 3600;
    // Each row spoils one thing: the deadline, the secret, the access key, the key signed for, the
    // bucket, the token's form or the key itself. The name with a zero byte is given its length of
    // 14, because a string made from the bare literal would stop at `icon.png` and pass for a
    // plain key.
    const struct {
        std::string key;
        std::string token;
        int status;
        std::string error;
    } cases[] = {
        {key, Token(key, Now() - 10), 401, "expired token"},
        {key, UploadToken::Make(access, "another secret", "ulvane-hz", key, later), 401, "bad signature"},
        {key, UploadToken::Make("another-access", secret, "ulvane-hz", key, later), 401, "unknown access key"},
        {key, Token("unity/face/icon_3.png"), 403, "the token does not allow this key"},
        {key, UploadToken::Make(access, secret, "other-bucket", key, later), 403, "the token does not allow this key"},
        {key, "not a token", 401, "malformed token"},
        {key, "", 401, "malformed token"},
        // Keys are refused before the token is looked at, even with a token made for them.
        {"../secret.txt", Token("../secret.txt"), 400, "invalid key"},
        {"unity/../../secret.txt", Token("unity/../../secret.txt"), 400, "invalid key"},
        {Outside().string(), Token(Outside().string()), 400, "invalid key"},
        {std::string("icon.png\0/../x", 14), Token(std::string("icon.png\0/../x", 14)), 400, "invalid key"},
        {"unity//icon.png", Token("unity//icon.png"), 400, "invalid key"},
        {"unity\\..\\icon.png", Token("unity\\..\\icon.png"), 400, "invalid key"},
        {"", Token(""), 400, "invalid key"},
        {std::string(1025, 'k'), Token(std::string(1025, 'k')), 400, "invalid key"},
    };
    for (const auto& [name, token, status, error] : cases) {
        SCOPED_TRACE(name + " / " + error);
        const auto answer = Send({.token = token, .key = name, .data = "hostile"});
        EXPECT_EQ(answer.status, status) << answer.error;
        EXPECT_EQ(nlohmann::json::parse(answer.body, nullptr, false), (nlohmann::json{{"error", error}}));
    }
    EXPECT_EQ(Served(key), "(not served)");
    // The missing folder shows that no refused upload wrote there, whatever its key.
    EXPECT_FALSE(std::filesystem::exists(Data() / "uploads"));

    auto http = Client();
    // Posted by hand to leave out the token field altogether, which is answered 400, unlike the
    // empty token above, which gets 401.
    const auto missing =
        http.Post("/upload", httplib::MultipartFormDataItems{{"key", key, "", ""}, {"file", "x", "f", ""}});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);
    EXPECT_EQ(nlohmann::json::parse(missing->body)["error"], "the form needs token, key and file");
    const auto fetched = http.Get("/upload");
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 405);
}

}  // namespace
}  // namespace Ulvane::Sandbox
