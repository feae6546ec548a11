/*
 * Downloads from a loopback server into a scratch folder and checks the reported result, the
 * content of the target file and whatever else is left in the folder. Run starts a download and
 * polls until its result is ready; the test with overlapping downloads works on the calls
 * directly. The server is told for each path whether to send the whole body, cut it short or
 * answer 404. Tests write "earlier" to the target beforehand, so they can tell a replaced file
 * from an untouched one.
 */
#include "platform/base/MainScheduler.h"
#include "platform/http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace Ulvane::Platform {
namespace {

using Testing::PollUntil;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The i / 251 term shifts the letters every 251 bytes. Without it the text would repeat every 26
// bytes, and a piece written at an offset wrong by a multiple of 26 would go unnoticed. For
// example, byte 251 is 'q' where the plain sequence would give 'p'.
std::string Pattern(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    }
    return text;
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scheduler is one instance for the whole process, so state from an earlier test could
        // otherwise reach this one.
        MainScheduler::Instance().Reset();
        folder = scratch.Path();
        target = folder / "song.bin";
    }

    // The request is taken by value, so a test can keep its own and run it again, as the resume
    // test does.
    DownloadResult Run(HttpClient& through, DownloadRequest request) {
        auto call = through.Download(std::move(request));
        EXPECT_TRUE(PollUntil([&] { return call.IsReady(); }));
        return call.Get();
    }
    DownloadResult Run(DownloadRequest request) { return Run(client, std::move(request)); }

    // Names in the folder besides the target, such as temporary or partial files.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path() != target) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    Testing::ScratchFolder scratch;
    Testing::LoopbackServer server;
    HttpClient client;
    fs::path folder;
    fs::path target;
};

TEST_F(DownloadTest, ReplacesAnExistingFileAndTwoDownloadsOfOneTargetBothSucceed) {
    const auto body = Pattern(300'000);
    server.ServeBody("/song", body);
    WriteFile(target, "earlier");
    EXPECT_EQ(Run({.url = server.Url("/song"), .target = target}).error, "");
    EXPECT_EQ(ReadFile(target), body);

    // The partial file's path is derived from the target, so two resumable downloads of one target
    // would meet in the same file if they were not kept apart.
    auto first = client.Download({.url = server.Url("/song"), .target = target, .resume = true});
    auto second = client.Download({.url = server.Url("/song"), .target = target, .resume = true});
    ASSERT_TRUE(PollUntil([&] { return first.IsReady() && second.IsReady(); }));
    EXPECT_EQ(first.Get().error, "");
    EXPECT_EQ(second.Get().error, "");
    EXPECT_EQ(second.Get().size, body.size());
    EXPECT_EQ(ReadFile(target), body);
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(DownloadTest, AnInterruptedDownloadResumesWhereItStopped) {
    const auto body = Pattern(200'000);
    server.CutFirst("/song", body, 80'000);
    WriteFile(target, "earlier");
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    DownloadRequest request{.url = server.Url("/song"), .target = target, .resume = true};
    request.progress = [&](std::uint64_t done, std::uint64_t total) { reports.emplace_back(done, total); };

    const auto cut = Run(request);
    EXPECT_FALSE(cut.error.empty());
    // Received bytes go to the partial file and not to the target, so the earlier content stays
    // usable until a download is complete. The partial file holds exactly the 80,000 bytes that
    // arrived.
    EXPECT_EQ(ReadFile(target), "earlier");
    EXPECT_EQ(fs::file_size(HttpClient::PartialPath(target)), 80'000U);

    // Only the reports of the resumed run matter from here on.
    reports.clear();
    const auto resumed = Run(request);
    EXPECT_EQ(resumed.error, "");
    // 206 is the status for partial content: the server sent the rest and not the whole body
    // again.
    EXPECT_EQ(resumed.status, 206);
    EXPECT_EQ(ReadFile(target), body);
    EXPECT_TRUE(Leftovers().empty());
    const auto received = server.Received("/song");
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0].count("Range"), 0U);
    // The bytes on disk have offsets 0 to 79,999, so the next one wanted is 80,000.
    EXPECT_EQ(received[1].find("Range")->second, "bytes=80000-");
    ASSERT_FALSE(reports.empty());
    // Progress counts from the start of the file, not of this transfer: it begins at 80,000 or
    // more and ends at 200,000 of 200,000, not at 120,000.
    EXPECT_GE(reports.front().first, 80'000U);
    EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{200'000}, std::uint64_t{200'000}));
}

TEST_F(DownloadTest, AFailedDownloadLeavesTheTargetAsItWasAndNoTemporaryFile) {
    const auto body = Pattern(50'000);
    server.CutFirst("/cut", body, 10'000, 1000);
    server.ServeBody("/song", body);
    server.Get("/missing", [](const auto&, auto& answer) {
        answer.status = 404;
        answer.set_content("not here", "text/plain");
    });
    // A verify callback returns the text of its complaint, which becomes the download's error. The
    // status stays 200 because the transfer itself succeeded.
    const auto rejectAll = [](const fs::path&) { return std::string("checksum mismatch"); };
    struct Case {
        const char* name;
        DownloadRequest request;
        const char* error;
        int status;
    };
    // The resumable cases have to leave no partial file either: an error page or content that
    // failed its check is nothing to continue from.
    const std::vector<Case> cases = {
        {"truncated", {.url = server.Url("/cut"), .target = target}, "", 200},
        {"not found", {.url = server.Url("/missing"), .target = target}, "404", 404},
        {"not found, resumable", {.url = server.Url("/missing"), .target = target, .resume = true}, "404", 404},
        {"corrupt", {.url = server.Url("/song"), .target = target, .verify = rejectAll}, "checksum mismatch", 200},
        {"corrupt, resumable",
         {.url = server.Url("/song"), .target = target, .resume = true, .verify = rejectAll},
         "checksum mismatch",
         200},
    };
    for (const auto& entry : cases) {
        // Written anew for each case, so that damage done by one does not carry into the next.
        WriteFile(target, "earlier");
        const auto result = Run(entry.request);
        EXPECT_FALSE(result.error.empty()) << entry.name;
        EXPECT_NE(result.error.find(entry.error), std::string::npos) << entry.name << ": " << result.error;
        EXPECT_EQ(result.status, entry.status) << entry.name;
        EXPECT_EQ(ReadFile(target), "earlier") << entry.name;
        // The streamed part is evaluated only when the check fails, so front() is called only on a
        // list that has an entry.
        EXPECT_TRUE(Leftovers().empty()) << entry.name << ": " << Leftovers().front();
    }
}

TEST_F(DownloadTest, AFullDiskIsAnErrorAndKeepsTheEarlierFile) {
    // The hook gets the number of bytes written so far and returns an errno value, with 0 letting
    // the write go on. The body of 400,000 bytes is sure to pass the 64,000 mark, which imitates a
    // disk filling up midway.
    HttpClient tight({.writeFault = [](std::uint64_t written) { return written >= 64'000 ? ENOSPC : 0; }});
    server.ServeBody("/song", Pattern(400'000));
    // Even with resume on, running out of space removes the partial file, unlike a cut connection.
    for (const bool resume : {false, true}) {
        WriteFile(target, "earlier");
        const auto result = Run(tight, {.url = server.Url("/song"), .target = target, .resume = resume});
        EXPECT_NE(result.error.find("No space left on device"), std::string::npos) << result.error;
        EXPECT_EQ(ReadFile(target), "earlier");
        EXPECT_TRUE(Leftovers().empty()) << resume;
    }
}

}  // namespace
}  // namespace Ulvane::Platform
