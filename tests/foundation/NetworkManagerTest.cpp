/*
 * Drives the network layer end to end against loopback HTTP servers, with a fake host supplying
 * addresses, common headers and the account. Configure feeds the fake host and sets the singleton
 * services up again, and Send runs a request as a coroutine and waits for its result. The tests
 * cover query encoding, headers, the data and meta envelope, business refusals, the account rules,
 * downloads and event reports. Because the services are process-wide, any change of server or
 * account has to go through Configure.
 */
#include "foundation/AccountManager.h"
#include "foundation/BaseRequest.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/EventReport.h"
#include "foundation/FakeHostServices.h"
#include "foundation/NetworkBusinessException.h"
#include "foundation/NetworkManager.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/RawRequestCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace Ulvane {

// The declaration order is also the order of the query string. An empty tag is still sent, as
// "tag=".
struct SongQuery {
    std::string keyword;
    std::optional<std::string> tag;
    std::int64_t order_id = 0;
    bool is_kg = false;
};
ULVANE_RECORD(SongQuery, keyword, tag, order_id, is_kg)

struct SongBody {
    int room_id = 0;
};
ULVANE_RECORD(SongBody, room_id)

struct SongAnswer {
    int total = 0;
};
ULVANE_RECORD(SongAnswer, total)

class SongSearchRequest : public BaseKaraokeAccountRequest {
public:
    // This base lets the request go out with or without an account, and the record given as
    // queries ends up in the address.
    explicit SongSearchRequest(SongQuery query)
        : BaseKaraokeAccountRequest("karaoke/song/search", {.queries = query}) {}
};

class SongListRequest : public BaseKaraokeRequireAccountRequest {
public:
    // This base refuses to send without an account. With a body and no explicit method, the
    // request arrives as a POST.
    explicit SongListRequest(int roomId)
        : BaseKaraokeRequireAccountRequest("karaoke/song/list", {.body = SongBody{.room_id = roomId}}) {}
};

class PingRequest : public BaseApiAccountRequest {
public:
    explicit PingRequest(std::optional<HTTPMethod> method = {}) : BaseApiAccountRequest("ping", {.method = method}) {}
};

namespace {

class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Configure(server.Url("/")); }

    void Configure(const std::string& base, bool signedIn = true) {
        // The three hosts serve different requests: pings go to the "api/" address, karaoke calls
        // to the plain base and event reports to the "main/" address.
        host.environment = GetEnviormentResult{.environment = "Dev",
                                               .host = {base + "api/", base, base + "main/"},
                                               .assets_mode = "Host",
                                               .build_type = "Debug"};
        host.headers = {{"X-App", "karaoke"}, {"X-Device", "phone"}};
        if (signedIn) {
            host.account = GetAccountResult{.id = 7, .token = "secret-token", .user_name = "n", .user_image = ""};
        } else {
            host.account.reset();
        }
        // The services keep what they read from an earlier host, so they are unloaded before Setup
        // to make them ask again.
        for (BaseComponent* service : std::initializer_list<BaseComponent*>{
                 &BuildConfigManager::Instance(), &AccountManager::Instance(), &NetworkManager::Instance()}) {
            service->Unload();
        }
        // The host's refusal is logged as an error, so it has to be announced before the services
        // are set up.
        if (!signedIn) {
            Testing::ExpectErrorLog("nobody signed in");
        }
        BuildConfigManager::Instance().Setup();
        NetworkManager::Instance().Setup();
        if (signedIn) {
            AccountManager::Instance().Setup();
        }
    }

    template <typename T, typename R>
    NetworkManager::SendResult<T> Send(R request) {
        // Optional because the result does not exist until the coroutine fills it in; the poll
        // below waits for that and lets a test treat the send as an ordinary call.
        std::optional<NetworkManager::SendResult<T>> result;
        lifetime.Start([&, request = std::move(request)]() -> Task<> {
            result.emplace(co_await NetworkManager::Instance().SendAsync<T>(request));
        });
        EXPECT_TRUE(Testing::PollUntil([&] { return result.has_value(); }, 15));
        return std::move(*result);
    }

    void Answer(const std::string& path, int status, std::string body) {
        // Registered for GET and POST alike, so a test need not know which method its request
        // uses. Status and body are captured by value because the handlers run after this function
        // has returned.
        server.Get(path, [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        });
        server.Post(path, [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        });
    }

    Testing::FakeHostServices host;
    Testing::LoopbackServer server;
    // Declared last and so destroyed first, before the server and the host that its coroutines
    // rely on.
    Lifetime lifetime;
};

TEST_F(NetworkManagerTest, QueryRecordsAreEncodedInDeclarationOrder) {
    const SongSearchRequest request(SongQuery{.keyword = "我 a+b", .order_id = 5000000000, .is_kg = true});
    EXPECT_EQ(request.Method(), HTTPMethod::Get);
    // Each UTF-8 byte of 我 becomes a lower-case escape, a space becomes "+" and a real plus
    // becomes "%2b". The flag is written as "True" with a capital letter.
    EXPECT_EQ(request.CreateUriBuilder(),
              server.Url("/") + "karaoke/song/search?keyword=%e6%88%91+a%2bb&tag=&order_id=5000000000&is_kg=True");
    EXPECT_EQ(PingRequest().CreateUriBuilder(), server.Url("/") + "api/ping");
}

TEST_F(NetworkManagerTest, HeadersGoOutInOrderWithTheBareToken) {
    // The raw request text is captured because the order of headers is lost once they are parsed
    // into a map. The token stands alone after "Authorization:", with no scheme word before it.
    Testing::RawRequestCapture capture;
    Configure(capture.Url("/"));
    auto result = Send<EmptyModel>(PingRequest(HTTPMethod::Post));
    const auto heads = capture.Heads();
    ASSERT_EQ(heads.size(), 1U);
    const auto& head = heads[0];
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with test.
    EXPECT_EQ(head.rfind("POST /api/ping ", 0), 0U) << head;
    const auto app = head.find("X-App: karaoke");
    const auto device = head.find("X-Device: phone");
    const auto gzip = head.find("Accept-Encoding: gzip");
    const auto token = head.find("Authorization: secret-token");
    // A header that is missing gives npos, the largest value. The comparisons below would catch
    // that for the first three headers, but a missing token would pass them, so it is checked
    // here.
    ASSERT_NE(token, std::string::npos) << head;
    EXPECT_LT(app, device);
    EXPECT_LT(device, gzip);
    EXPECT_LT(gzip, token);
    EXPECT_NE(head.find("application/json"), std::string::npos);
}

TEST_F(NetworkManagerTest, EnvelopeBecomesTheRecordOrATypedFailure) {
    Answer("/karaoke/song/list", 200, R"({"data":{"total":3},"meta":{"status":200}})");
    EXPECT_EQ(Send<SongAnswer>(SongListRequest(1)).Value().Data.total, 3);

    const struct {
        int http;
        const char* body;
        const char* message;
    } failures[] = {
        {200, R"({"meta":{"status":200}})", "Required property 'total' not found in JSON."},
        {200, R"({"data":{"total":1}})", "Required property 'meta'"},
        {200, R"({"data":[1],"meta":{"status":200}})", "not an object"},
        {200, R"({"data":[],"meta":{"status":500,"msg":"refused"}})", "not an object"},
        {200, "<html>", "parse error"},
        {404, "{}", ""},
    };
    for (const auto& failure : failures) {
        // A new server for each case gives the same path a handler of its own, and Configure
        // points the services at it.
        Testing::LoopbackServer other;
        Configure(other.Url("/"));
        other.Post("/karaoke/song/list", [&](const httplib::Request&, httplib::Response& response) {
            response.status = failure.http;
            response.set_content(failure.body, "application/json");
        });
        const auto result = Send<SongAnswer>(SongListRequest(1));
        ASSERT_NE(result.Error(), nullptr);
        EXPECT_NE(result.Error()->Message().find(failure.message), std::string::npos)
            << failure.body << ": " << result.Error()->Message();
        if (failure.http != 200) {
            const auto* http = dynamic_cast<const NetworkHttpException*>(result.Error());
            ASSERT_NE(http, nullptr);
            EXPECT_EQ(http->StatusCode(), 404);
            // The text for the user is separate from Message, so technical detail does not reach
            // the screen.
            EXPECT_EQ(http->DisplayedMessage(), "数据请求中，请稍后再试");
        }
    }
}

TEST_F(NetworkManagerTest, RefusalIsABusinessErrorToastedOnce) {
    std::vector<std::string> toasts;
    // The toast handler is static and captures a local vector by reference, so it is removed again
    // at the end of the test.
    HostServices::SetBusinessErrorToast([&](std::string message) { toasts.push_back(std::move(message)); });
    // The values lie outside 200 to 299, with 199 and 300 directly at the edges. They are the
    // status inside "meta"; the HTTP exchange itself succeeds.
    for (int status : {0, 199, 300}) {
        Testing::LoopbackServer other;
        Configure(other.Url("/"));
        other.Post("/karaoke/song/list", [status](const httplib::Request&, httplib::Response& response) {
            // Doubled braces are how fmt writes a literal brace, so 199 gives
            // {"meta":{"status":199,"msg":"钻石不足"}}. No "data" is needed because EmptyModel has no
            // required members.
            response.set_content(fmt::format(R"({{"meta":{{"status":{},"msg":"钻石不足"}}}})", status),
                                 "application/json");
        });
        const auto result = Send<EmptyModel>(SongListRequest(1));
        EXPECT_NE(dynamic_cast<const NetworkBusinessException*>(result.Error()), nullptr);
        EXPECT_EQ(result.Error()->Message(), "钻石不足");
    }
    // Three refusals must give exactly three toasts, so none is shown twice or lost.
    EXPECT_EQ(toasts, (std::vector<std::string>(3, "钻石不足")));
    HostServices::SetBusinessErrorToast(nullptr);
}

TEST_F(NetworkManagerTest, AccountRuleAndUnwritableBodiesFailBeforeSending) {
    Configure(server.Url("/"), false);
    Answer("/karaoke/song/list", 200, R"({"meta":{"status":200}})");
    const auto result = Send<EmptyModel>(SongListRequest(1));
    ASSERT_NE(result.Error(), nullptr);
    EXPECT_EQ(result.Error()->Message(), "请先登录");
    // The server has a valid answer ready, so a count of 0 proves that the request was stopped
    // before it left.
    EXPECT_EQ(server.Requests("/karaoke/song/list"), 0);
    // Without an account the optional rule sends no Authorization at all.
    Answer("/api/ping", 200, R"({"meta":{"status":200}})");
    EXPECT_TRUE(Send<EmptyModel>(PingRequest()).IsSuccess());
    EXPECT_EQ(server.Received("/api/ping").at(0).count("Authorization"), 0U);
}

TEST_F(NetworkManagerTest, GzipAnswersAreDecoded) {
    // Success requires reading the status out of the body; bytes left compressed would not parse
    // as JSON.
    server.ServeCompressed("/api/ping", R"({"meta":{"status":200}})", "gzip");
    EXPECT_TRUE(Send<EmptyModel>(PingRequest()).IsSuccess());
    EXPECT_EQ(server.Received("/api/ping").at(0).find("Accept-Encoding")->second, "gzip");
}

TEST_F(NetworkManagerTest, DownloadsKeepAnExistingFileUnlessForced) {
    Testing::ScratchFolder folder;
    const auto target = (folder.Path() / "song.mp3").string();
    server.ServeBody("/song.mp3", "new bytes");
    auto download = [&](bool force) {
        std::optional<NetworkManager::DownloadResult> result;
        lifetime.Start([&]() -> Task<> {
            // Both branches await the same kind of result and differ in whether an existing target
            // file is replaced.
            result.emplace(force
                               ? co_await NetworkManager::Instance().ForceDownloadAsync(server.Url("/song.mp3"), target)
                               : co_await NetworkManager::Instance().DownloadAsync(server.Url("/song.mp3"), target));
        });
        EXPECT_TRUE(Testing::PollUntil([&] { return result.has_value(); }));
        return std::move(*result);
    };
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the download looks for it.
    std::ofstream(target) << "old";
    EXPECT_TRUE(download(false).IsSuccess());
    // The plain download reports success because the file exists, and the count of 0 shows that
    // the server was not contacted.
    EXPECT_EQ(server.Requests("/song.mp3"), 0);
    EXPECT_TRUE(download(true).IsSuccess());
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new bytes");

    std::optional<NetworkManager::DownloadResult> refused;
    // The forced flag matters here: the target exists, and without it the download could succeed
    // without looking at the address. A scheme other than HTTP must end in an error through the
    // callback, with status -1 because there is no HTTP answer to take one from.
    NetworkManager::Instance().Download(
        {.Url = "file:///etc/passwd", .SavePath = target, .ForceDownload = true},
        [&](NetworkManager::DownloadResult result) { refused.emplace(std::move(result)); });
    ASSERT_TRUE(Testing::PollUntil([&] { return refused.has_value(); }));
    ASSERT_NE(refused->Error(), nullptr);
    EXPECT_EQ(refused->Error()->StatusCode(), -1);
}

TEST_F(NetworkManagerTest, EventReportsReturnAtOnceAndPostTheirBodyFromTheMainThread) {
    // The first "main" comes from the host address and the second from the request's own path.
    server.Post("/main/main/event/debug/log", [](const httplib::Request& request, httplib::Response& response) {
        EXPECT_EQ(
            request.body,
            R"({"event_name":"gift_send","succeed":true,"start_time":1,"end_time":2,"expend_info":"","err_msg":""})");
        response.set_content(R"({"meta":{"status":200}})", "application/json");
    });
    // The report is made on another thread that ends at once, so the later send cannot depend on
    // that thread. No sender is set in this test, which makes the event travel the real network
    // path.
    std::thread([] {
        EventReport::Report({.event_name = "gift_send", .succeed = true, .start_time = 1, .end_time = 2});
    }).join();
    // The queued report goes out while this poll runs, and the condition holds once the server has
    // counted one request.
    EXPECT_TRUE(Testing::PollUntil([&] { return server.Requests("/main/main/event/debug/log") == 1; }));
}

}  // namespace
}  // namespace Ulvane
