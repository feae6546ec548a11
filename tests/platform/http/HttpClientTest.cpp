/*
 * Runs the client against servers on the same machine and checks both ends: the response it
 * returns and the requests the servers recorded. Fetch sends a request and Wait polls until its
 * result is ready, so most tests read like blocking calls; the cancelling test keeps the call
 * itself to act on it in mid-transfer. Throughout, a transfer that fails or is refused has an
 * error text and status 0, while an HTTP status such as 404 is an ordinary answer.
 */
#include "platform/base/Lifetime.h"
#include "platform/base/LiveCounter.h"
#include "platform/base/MainScheduler.h"
#include "platform/http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/RawRequestCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

using Testing::LoopbackServer;
using Testing::PollUntil;

// The call is taken by reference because the same object is polled and then asked for its result;
// the caller keeps it in a variable until then.
template <typename T>
T Wait(HttpCall<T>& call) {
    EXPECT_TRUE(PollUntil([&] { return call.IsReady(); }));
    return call.Get();
}

HttpResponse Fetch(HttpClient& client, HttpRequest request) {
    auto call = client.Send(std::move(request));
    return Wait(call);
}

HttpResponse Fetch(HttpClient& client, const std::string& url) {
    return Fetch(client, HttpRequest{.url = url});
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { MainScheduler::Instance().Reset(); }

    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, HeadersGoOutInTheGivenOrderAfterTheClientsOwn) {
    // The raw text of the request is needed here: a server that parses headers into a map would
    // lose the order under test.
    Testing::RawRequestCapture capture;
    const auto response = Fetch(client, HttpRequest{.method = "POST",
                                                    .url = capture.Url("/order?a=1"),
                                                    .headers = {{"X-Zulu", "1"},
                                                                {"Accept-Encoding", "gzip"},
                                                                {"X-Empty", ""},
                                                                {"Authorization", "token-1"},
                                                                {"X-Alpha", "2"}},
                                                    .body = R"({"k":1})",
                                                    .contentType = "application/json; charset=utf-8"});
    ASSERT_FALSE(response.Failed()) << response.error;
    ASSERT_EQ(capture.Heads().size(), 1U);
    const auto head = capture.Heads()[0];
    EXPECT_TRUE(head.starts_with("POST /order?a=1 HTTP/1.1\r\n")) << head;
    std::vector<std::size_t> positions;
    // Each text begins with a line break, so it matches only at the start of a header line. A
    // header with an empty value still has to be sent, and the content type follows the given
    // headers although it is set separately.
    for (const char* line : {"\r\nX-Zulu: 1", "\r\nAccept-Encoding: gzip", "\r\nX-Empty:", "\r\nAuthorization: token-1",
                             "\r\nX-Alpha: 2", "\r\nContent-Type: application/json; charset=utf-8"}) {
        positions.push_back(head.find(line));
        EXPECT_NE(positions.back(), std::string::npos) << line << " missing in\n" << head;
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << head;
    // With an Expect header, a client may hold back the body until the server agrees, which costs
    // a round trip or a wait.
    EXPECT_EQ(head.find("Expect:"), std::string::npos);
}

TEST_F(HttpClientTest, CompressedAnswersAreDecoded) {
    const std::string text(5000, 'a');
    server.ServeCompressed("/gzip", text, "gzip");
    server.ServeCompressed("/deflate", text, "deflate");
    server.ServeBody("/json", R"({"list":[)" + std::string(3000, ' ') + "]}", "application/json");
    for (const char* path : {"/gzip", "/deflate"}) {
        const auto response = Fetch(client, server.Url(path));
        EXPECT_EQ(response.status, 200) << path << response.error;
        // Skipping the slash turns the path into the name of the encoding. The header is found
        // whatever its letter case, and it stays in the response although the body is already
        // decoded.
        EXPECT_EQ(response.Header("content-encoding"), path + 1);
        EXPECT_EQ(response.body, text) << path;
    }
    // The server compresses by itself when asked for gzip, as the module's common headers do.
    const auto response =
        Fetch(client, HttpRequest{.url = server.Url("/json"), .headers = {{"Accept-Encoding", "gzip"}}});
    EXPECT_EQ(response.Header("Content-Encoding"), "gzip");
    // The decoded length: 9 characters before the spaces, 3,000 spaces and 2 after them. Decoding
    // also has to happen when the caller set Accept-Encoding itself.
    EXPECT_EQ(response.body.size(), 3011U);
}

TEST_F(HttpClientTest, TransportFailuresAreErrorsAndStatusesAreNot) {
    server.Stall("/stall");
    server.Get("/missing", [](const auto&, auto& answer) {
        answer.status = 404;
        answer.set_content("no", "text/plain");
    });
    const auto timedOut = Fetch(client, HttpRequest{.url = server.Url("/stall"), .timeoutSeconds = 0.3});
    EXPECT_EQ(timedOut.status, 0);
    EXPECT_NE(timedOut.error.find("timed out"), std::string::npos) << timedOut.error;

    int closedPort = 0;
    {
        // This server lives only for the block, which yields a port number that was just in use
        // and now has no listener, so the connection is refused.
        LoopbackServer gone;
        closedPort = gone.Port();
    }
    const auto refused = Fetch(client, "http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_TRUE(refused.Failed());
    EXPECT_EQ(refused.status, 0);

    const auto missing = Fetch(client, server.Url("/missing"));
    // A 404 with its body is a complete answer, so it does not count as failed.
    EXPECT_FALSE(missing.Failed()) << missing.error;
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetchedRedirectsIncluded) {
    server.ServeBody("/target", "landed");
    server.Redirect("/to-http", server.Url("/target"));
    server.Redirect("/to-ftp", "ftp://127.0.0.1/file");
    server.Redirect("/to-file", "file:///etc/hostname", 301);

    const auto followed = Fetch(client, server.Url("/to-http"));
    EXPECT_EQ(followed.status, 200) << followed.error;
    EXPECT_EQ(followed.body, "landed");

    // The first two addresses are acceptable themselves and only lead to a refused scheme, so the
    // check has to be made again at each redirect. The result then has status 0 and not that of
    // the redirect.
    for (const std::string& url : {server.Url("/to-ftp"), server.Url("/to-file"), std::string("file:///etc/hostname"),
                                   std::string("ftp://x/y")}) {
        const auto refused = Fetch(client, url);
        EXPECT_EQ(refused.status, 0) << url;
        EXPECT_NE(refused.error.find("only http and https"), std::string::npos) << url << ": " << refused.error;
    }
    // Downloads have to apply the same rule as plain requests.
    auto download = client.Download(DownloadRequest{.url = "file:///etc/hostname", .target = "unused"});
    EXPECT_NE(Wait(download).error.find("only http and https"), std::string::npos);
    // Only the followed redirect got there.
    EXPECT_EQ(server.Requests("/target"), 1);
}

TEST_F(HttpClientTest, AuthorizationIsNeverSentOnToAnotherHost) {
    // Another port already counts as another host; the second server is also reached under a
    // different name.
    LoopbackServer otherPort;
    LoopbackServer otherName("localhost");
    for (auto* target : {&server, &otherPort, &otherName}) {
        target->ServeBody("/landing", "ok");
    }
    server.Redirect("/same", server.Url("/landing"));
    server.Redirect("/port", otherPort.Url("/landing"));
    server.Redirect("/name", otherName.Url("/landing"));
    const std::vector<HttpHeader> headers = {{"Authorization", "secret-token"}, {"X-Trace", "t"}};
    for (const char* path : {"/same", "/port", "/name"}) {
        const auto response = Fetch(client, HttpRequest{.url = server.Url(path), .headers = headers});
        EXPECT_EQ(response.status, 200) << path << response.error;
        // The first request does carry the header, so its absence at the landing page can only
        // come from the redirect.
        EXPECT_EQ(server.Received(path).at(0).count("Authorization"), 1U);
    }
    EXPECT_EQ(server.Received("/landing").at(0).count("Authorization"), 1U);  // same host keeps it
    for (auto* other : {&otherPort, &otherName}) {
        const auto received = other->Received("/landing");
        ASSERT_EQ(received.size(), 1U);
        EXPECT_EQ(received[0].count("Authorization"), 0U);
        // Only the credentials are held back; other headers travel on.
        EXPECT_EQ(received[0].count("X-Trace"), 1U);
    }
}

TEST_F(HttpClientTest, DroppingTheCallCancelsTheTransfer) {
    server.Stall("/stall");
    // Measured and not assumed to be zero, so that work already running does not disturb the
    // comparison.
    const auto idle = BackgroundWork::Alive();
    auto call = client.Send(HttpRequest{.url = server.Url("/stall")});
    // Waits until the request has arrived, so that the cancel meets a transfer under way and not
    // one still to begin.
    ASSERT_TRUE(PollUntil([&] { return server.Requests("/stall") == 1; }));
    EXPECT_EQ(BackgroundWork::Alive(), idle + 1);  // what the headless clock's waits go by
    call.Cancel();
    // A cancelled call still becomes ready, with an error, so waiting for it ends.
    EXPECT_EQ(Wait(call).error, "cancelled");
    // Polled because the background work may wind down a little after the call is ready.
    EXPECT_TRUE(PollUntil([&] { return BackgroundWork::Alive() == idle; }));

    // A download awaited by a task ends with the task's owner and removes its temporary file.
    Testing::ScratchFolder scratch;
    const auto& folder = scratch.Path();
    bool resumed = false;
    auto owner = std::make_unique<Lifetime>();
    owner->Start([&]() -> Task<> {
        co_await client.Download(DownloadRequest{.url = server.Url("/stall"), .target = folder / "file"});
        resumed = true;
    });
    // The count includes the request cancelled above, so 2 means that the download has arrived.
    ASSERT_TRUE(PollUntil([&] { return server.Requests("/stall") == 2; }));
    // Proves that there is a temporary file to remove; without this, the empty folder below would
    // show nothing.
    EXPECT_FALSE(std::filesystem::is_empty(folder));
    owner.reset();
    EXPECT_TRUE(PollUntil([&] { return std::filesystem::is_empty(folder); }));
    // The task is dropped at its co_await and never continues, not even with an error result.
    EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace Ulvane::Platform
