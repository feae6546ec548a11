/*
 * Posts multipart forms to a loopback server and compares the parts its handler parsed with those
 * that were sent. The handler stores the parts and the content type under a mutex; a test sends,
 * polls until the answer is ready and then takes the same mutex to read them. The second test
 * covers forms the client has to refuse before any request goes out.
 */
#include "platform/base/MainScheduler.h"
#include "platform/http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

namespace Ulvane::Platform {
namespace {

using Testing::PollUntil;

class FormTest : public ::testing::Test {
protected:
    FormTest() {
        MainScheduler::Instance().Reset();
        server.Post("/form", [this](const httplib::Request& request, httplib::Response& answer) {
            // The server runs its handlers on its own threads, while the test reads these members
            // from another.
            std::lock_guard lock(mutex);
            received = request.files;
            contentType = request.get_header_value("Content-Type");
            answer.set_content(R"({"ok":true})", "application/json");
        });
    }

    HttpResponse Send(HttpRequest request) {
        auto call = client.Send(std::move(request));
        EXPECT_TRUE(PollUntil([&] { return call.IsReady(); }));
        return call.Get();
    }

    Testing::ScratchFolder scratch;
    Testing::LoopbackServer server;
    HttpClient client;
    std::mutex mutex;
    httplib::MultipartFormDataMap received;
    std::string contentType;
};

TEST_F(FormTest, FieldsBuffersAndFilesArriveAsPartsWithProgressToTheWholeBody) {
    std::string bytes(300'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 31 shares no factor with 256, so the sequence 0, 31, 62 and so on meets each of the 256
        // values once before it repeats.
        bytes[i] = static_cast<char>(i * 31 % 256);  // NULs and every other byte value
    }
    const auto file = scratch.Path() / "take.aac";
    std::ofstream(file, std::ios::binary) << bytes;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    const auto response = Send(HttpRequest{
        .method = "POST",
        .url = server.Url("/form"),
        .form = {{.name = "token", .data = "a:b:c"},
                 {.name = "picture", .data = bytes.substr(0, 1000), .fileName = "face.png", .contentType = "image/png"},
                 {.name = "file", .file = file}},
        .sendProgress = [&](std::uint64_t sent, std::uint64_t total) { reports.emplace_back(sent, total); },
    });
    ASSERT_EQ(response.status, 200) << response.error;
    EXPECT_EQ(response.body, R"({"ok":true})");

    std::lock_guard lock(mutex);
    // The boundary is chosen by the client, so only the text before it can be compared.
    EXPECT_TRUE(contentType.starts_with("multipart/form-data; boundary=")) << contentType;
    ASSERT_EQ(received.size(), 3U);
    const auto& token = received.find("token")->second;
    EXPECT_EQ(token.content, "a:b:c");
    EXPECT_EQ(token.filename, "");
    const auto& picture = received.find("picture")->second;
    EXPECT_EQ(picture.content, bytes.substr(0, 1000));
    EXPECT_EQ(picture.filename, "face.png");
    EXPECT_EQ(picture.content_type, "image/png");
    const auto& sent = received.find("file")->second;
    EXPECT_EQ(sent.content, bytes);
    // The request gave neither a file name nor a type for this part: the name is taken from the
    // last piece of the path, and the type falls back to plain binary.
    EXPECT_EQ(sent.filename, "take.aac");
    EXPECT_EQ(sent.content_type, "application/octet-stream");

    ASSERT_FALSE(reports.empty());
    const auto [last, total] = reports.back();
    // The total covers the whole body, so it exceeds the 301,000 bytes of the two large parts by
    // the boundaries, part headers and the token.
    EXPECT_GT(total, bytes.size() + 1000);
    EXPECT_EQ(last, total);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        // Progress may repeat a value but not go back.
        EXPECT_LE(reports[i - 1].first, reports[i].first);
    }
}

TEST_F(FormTest, AnUnreadableFileOrAMethodOtherThanPostFailsBeforeSending) {
    const auto missing = Send(HttpRequest{
        .method = "POST", .url = server.Url("/form"), .form = {{.name = "file", .file = scratch.Path() / "gone.aac"}}});
    // Status 0 means that no HTTP answer was received.
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.error.find("gone.aac cannot be read"), std::string::npos) << missing.error;

    const auto put =
        Send(HttpRequest{.method = "PUT", .url = server.Url("/form"), .form = {{.name = "a", .data = "1"}}});
    EXPECT_EQ(put.error, "a form is sent with POST");
    // The count covers both requests above, so neither reached the server.
    EXPECT_EQ(server.Requests("/form"), 0);
}

}  // namespace
}  // namespace Ulvane::Platform
