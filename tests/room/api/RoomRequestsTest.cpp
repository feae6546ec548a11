#include "foundation/AccountManager.h"
#include "foundation/BaseRequest.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/FakeHostServices.h"
#include "foundation/NetworkManager.h"
#include "room/api/BuyDiamondWithCoinRequest.h"
#include "room/api/CancelCollectSongRequest.h"
#include "room/api/ChatStatusRequest.h"
#include "room/api/ChooseSongRequest.h"
#include "room/api/ChoosenSongItem.h"
#include "room/api/ChoosenSongListRequest.h"
#include "room/api/ChoosenSongListRequestResonse.h"
#include "room/api/CollectSongRequest.h"
#include "room/api/CollectionListRequest.h"
#include "room/api/GetCharacterDataRequest.h"
#include "room/api/GetSignRequest.h"
#include "room/api/GetVisibleCharactersRequest.h"
#include "room/api/HistoryListRequest.h"
#include "room/api/JoinFamilyApplyRequest.h"
#include "room/api/JoinRoomImMessageRequest.h"
#include "room/api/LiveSendGiftRequest.h"
#include "room/api/MicrophoneRequest.h"
#include "room/api/OnDenoiseCommitRequest.h"
#include "room/api/OnDenoiseQueryRequest.h"
#include "room/api/OnMakeKaraokeVideoQueryRequest.h"
#include "room/api/OnMakeKaraokeVideoRequest.h"
#include "room/api/OnRenderCommitRequest.h"
#include "room/api/OnlinePlayerCountRequest.h"
#include "room/api/PrivateRoomInviteRequest.h"
#include "room/api/PrivateRoomRenewRequest.h"
#include "room/api/PrivateRoomUserListRequest.h"
#include "room/api/RecommendSongListRequest.h"
#include "room/api/RoomInfoRequest.h"
#include "room/api/SearchSongRequest.h"
#include "room/api/SendGiftResponse.h"
#include "room/api/SongCustomAddRequest.h"
#include "room/api/SongCustomDeleteRequest.h"
#include "room/api/SongCustomListRequest.h"
#include "room/api/SongCustomSortRequest.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace Ulvane {
namespace {

// Sends a request for answer record T and hands back that record written as JSON, or the error.
using Reader = std::function<void(Lifetime&, std::shared_ptr<const HttpRequest>, std::optional<std::string>&)>;

template <Record T>
Reader ReadAs() {
    return [](Lifetime& lifetime, std::shared_ptr<const HttpRequest> request, std::optional<std::string>& out) {
        lifetime.Start([request, &out]() -> Task<> {
            const auto result = co_await NetworkManager::Instance().SendAsync<T>(request);
            out = result.IsSuccess() ? ToJsonString(result.Value().Data) : "error: " + result.Error()->Message();
        });
    };
}

// One call: what goes out (method, address below the server's root, raw query, exact body) and
// the data that comes back, which must read into the answer record and write back unchanged.
// The server here answers each path with its row's `answer`; a back end with state of its own
// answers instead, and then only the request columns and a successful read still apply.
struct Call {
    std::shared_ptr<const HttpRequest> request;
    Reader read;
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    std::string answer;
    bool requiresAccount = false;
};

template <Record Answer, std::derived_from<HttpRequest> R>
Call Row(R request, std::string method, std::string path, std::string query, std::string body, std::string answer,
         bool requiresAccount = false) {
    return {std::make_shared<R>(std::move(request)),
            ReadAs<Answer>(),
            std::move(method),
            std::move(path),
            std::move(query),
            std::move(body),
            std::move(answer),
            requiresAccount};
}

const std::string song = R"({"id":42,"name":"月亮","artist":"阿宁","url":"http://cdn.test/a.mp3","duration":215.5,)"
                         R"("krc_url":"http://cdn.test/a.krc?t=1","lrc_url":"","icon":"","music_id":"m42",)"
                         R"("mv":{"url":"http://cdn.test/mv.mp4","is_default":true},"is_free":false,"song_type":1,)"
                         R"("accompaniment_url":"","choosen":false,"collected":true,"in_custom_list":null})";
const std::string outfit =
    R"({"sex":"female","face":"f1","hair":"h2","eyebrow":"","beard":"","accessories":"","suit":"s3"})";
const std::string seatUser = R"({"id":1,"user_id":8,"character":)" + outfit +
                             R"(,"character_icon":null,"user_icon":"http://cdn.test/u8.png","microphone_state":1,)"
                             R"("name":"小八","avatar_frame_name":null})";
const std::string user = R"({"id":8,"name":"小八","icon":"","character":)" + outfit + R"(,"microphone_state":null})";

// Karaoke requests under "/k/", main ones under "/m/", so that the base address shows.
std::vector<Call> Calls() {
    const std::string songs = R"({"list":[)" + song + "]}";
    return {
        Row<RecommendSongListResponse>(RecommendSongListRequest(7, 50, 4, 1, 50), "POST", "/k/karaoke/song/recommend",
                                       "", R"({"start":50,"limit":50,"room_id":7,"song_type":4,"position":1})", songs),
        Row<SearchSongResponse>(SearchSongRequest("我 a+b", 7, 40), "POST", "/k/karaoke/song/search", "",
                                R"({"keywords":"我 a+b","start":40,"limit":20,"room_id":7})", R"({"list":[]})"),
        Row<CollectionListResponse>(CollectionListRequest(7, std::nullopt), "GET", "/k/karaoke/song/collect/list",
                                    "room_id=7&seq=", "", R"({"list":[)" + song + R"(],"seq":"c 2"})"),
        Row<CollectionListResponse>(CollectionListRequest(7, "c 2"), "GET", "/k/karaoke/song/collect/list",
                                    "room_id=7&seq=c+2", "", R"({"list":[)" + song + R"(],"seq":"c 2"})"),
        Row<HistoryListResponse>(HistoryListRequest(7), "GET", "/k/karaoke/song/history", "room_id=7", "", songs),
        Row<EmptyModel>(CollectSongRequest(42), "POST", "/k/karaoke/song/collect", "", R"({"song_id":42})", "{}"),
        Row<EmptyModel>(CancelCollectSongRequest(42), "POST", "/k/karaoke/song/collect/cancel", "", R"({"song_id":42})",
                        "{}"),
        Row<ChooseSongResponse>(ChooseSongRequest(7, 42), "POST", "/k/karaoke/song/choose", "",
                                R"({"room_id":7,"song_id":42})", "{}"),
        Row<ChoosenSongListRequestResonse>(
            ChoosenSongListRequest(7, 0), "POST", "/k/karaoke/song/list", "", R"({"room_id":7,"type":0})",
            R"({"list":[{"song":)" + song + R"(,"user":)" + user +
                R"(,"chrous_user":null}],)"
                R"("selected_gift_id":5,"selected_chorus_gift_id":null,"next_song_type":1,"total":1})"),
        Row<OnlinePlayerResponse>(OnlinePlayerCountRequest(7), "POST", "/k/karaoke/room/user/online", "",
                                  R"({"room_id":7,"type":1})", R"({"online":12})"),
        Row<RecommendSongListResponse>(SongCustomListRequest(7, 1), "POST", "/k/karaoke/song/custom/list", "",
                                       R"({"room_id":7,"page":1})", songs),
        Row<EmptyModel>(SongCustomAddRequest(7, 42), "POST", "/k/karaoke/song/custom/add", "",
                        R"({"room_id":7,"song_id":42})", "{}"),
        Row<EmptyModel>(SongCustomDeleteRequest(7, 42), "POST", "/k/karaoke/song/custom/delete", "",
                        R"({"room_id":7,"song_id":42})", "{}"),
        Row<EmptyModel>(SongCustomSortRequest(7, 42, "asc"), "POST", "/k/karaoke/song/custom/sort", "",
                        R"({"room_id":7,"song_id":42,"sort":"asc"})", "{}"),
        Row<RoomInfoResponse>(RoomInfoRequest(0), "POST", "/k/karaoke/room/getInfo", "", R"({"room_id":0})",
                              R"({"black_user_amount":3})"),
        Row<GetSignResponse>(GetSignRequest(), "GET", "/k/karaoke/user/login", "", "", R"({"sig":"s-1"})"),
        Row<CharacterData>(GetCharacterDataRequest(), "GET", "/k/karaoke/user/character", "", "",
                           R"({"model":)" + outfit + R"(,"icon":""})", true),
        Row<GetVisibleCharactersResponse>(GetVisibleCharactersRequest(7, List<int>{8, 9}), "POST",
                                          "/k/karaoke/room/user/visible", "", R"({"room_id":7,"users":[8,9]})",
                                          R"({"users":[)" + seatUser + "]}", true),
        Row<GetPrivateRoomUserListResponse>(PrivateRoomUserListRequest(7), "POST",
                                            "/k/karaoke/room/user/character/list", "", R"({"room_id":7})",
                                            R"({"users":[)" + seatUser + "]}"),
        Row<InviteResponse>(PrivateRoomInviteRequest(7), "POST", "/k/karaoke/room/share/info", "", R"({"room_id":7})",
                            R"({"message":"来包厢唱歌"})"),
        Row<EmptyModel>(PrivateRoomRenewRequest(7), "POST", "/k/karaoke/room/private/renew", "", R"({"room_id":7})",
                        "{}"),
        Row<ChatStatusResponseBody>(ChatStatusRequest(7), "POST", "/k/karaoke/room/user/chat/status", "",
                                    R"({"room_id":7})", R"({"is_chat":false,"message":"稍后再试"})"),
        Row<EmptyModel>(JoinRoomImMessageRequest(7), "POST", "/k/karaoke/room/join/im/success", "", R"({"room_id":7})",
                        "{}"),
        Row<EmptyModel>(BuyDiamondWithCoinRequest(60, 6, "tx-1"), "POST", "/m/main/diamond/pay_with_coin", "",
                        R"({"act_fee":60,"amount":6,"transaction_id":"tx-1"})", "{}", true),
        // The gift answer has no members, as `EmptyModel`.
        Row<SendGiftResponse>(LiveSendGiftRequest(7, 8, 42, 9), "POST", "/k/karaoke/gift/live/send", "",
                              R"({"room_id":7,"recv_id":8,"song_id":42,"gift_id":9})", "{}", true),
        Row<EmptyModel>(MicrophoneRequest(5, 0), "POST", "/k/karaoke/room/user/turnMicrophoneState", "",
                        R"({"room_id":5,"state":0})", "{}"),
        Row<FamilyJoinResponse>(JoinFamilyApplyRequest(12, ""), "POST", "/k/karaoke/family/apply/join", "",
                                R"({"family_id":12,"message":""})", R"({"succeed":true,"message":""})"),
        Row<OnDenoiseCommitResponse>(OnDenoiseCommitRequest("rec/a.aac", 0, true, true), "POST",
                                     "/k/karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit", "",
                                     R"({"path":"rec/a.aac","offset":0,"has_earphone":true,"loudnorm":true})",
                                     R"({"id":"d1","offset":0})"),
        Row<OnDenoiseQueryResponse>(
            OnDenoiseQueryRequest("d1"), "POST", "/k/karaoke/proxy/ulvane/mv/render/karaoke/denoise/query", "",
            R"({"id":"d1"})",
            R"({"state":2,"info":{"accompaniment_volume":80,"voice_volume":100,"voice_align":-30,"reverberation":true,)"
            R"("loudnorm":{"path":"rec/l.aac","url":"http://cdn.test/l.aac","volume_ratio":0.8},"denoise":null}})"),
        Row<MakeKaraokeVideoResponse>(
            OnMakeKaraokeVideoRequest(42, "rec/a.aac", "rec/l.aac", 0.8), "POST",
            "/k/karaoke/proxy/ulvane/karaoke/solo/create", "",
            R"({"song_id":42,"path":"rec/a.aac","noise_path":"rec/l.aac","denoise_path":null,"offset":0,"record":2,)"
            R"("earphone":2,"noiseVolumeRatio":0.8,"denoiseVolumeRatio":null})",
            R"({"task_id":"t1"})"),
        Row<MakeKaraokeQueryResponse>(
            OnMakeKaraokeVideoQueryRequest("t1"), "GET", "/k/karaoke/proxy/ulvane/karaoke/solo/create/query",
            "task_id=t1", "",
            R"({"state":1,"info":{"draft_id":3,"render_version":"v2","definition_type":1,"sing":true}})"),
        Row<OnRenderCommitResponse>(
            OnRenderCommitRequest(3, "v2", true, 1), "POST", "/k/karaoke/proxy/ulvane/mv/render/commit", "",
            R"({"draft_id":3,"render_version":"v2","sing":true,"definition_type":1,"auto_publish":true})",
            R"({"draft_id":3})"),
    };
}

struct Received {
    std::string method;
    std::string query;
    std::string body;
    std::optional<std::string> authorization;
};

class RoomRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& call : Calls()) {
            const auto envelope = R"({"data":)" + call.answer + R"(,"meta":{"status":200,"msg":""}})";
            auto handler = [this, envelope](const httplib::Request& request, httplib::Response& response) {
                const auto mark = request.target.find('?');
                Received received{.method = request.method,
                                  .query = mark == std::string::npos ? "" : request.target.substr(mark + 1),
                                  .body = request.body};
                if (request.has_header("Authorization")) {
                    received.authorization = request.get_header_value("Authorization");
                }
                std::lock_guard lock(_mutex);
                _received[request.path].push_back(std::move(received));
                response.set_content(envelope, "application/json");
            };
            server.Get(call.path, handler);
            server.Post(call.path, handler);
        }
        Configure(true);
    }

    void Configure(bool signedIn) {
        host.environment = GetEnviormentResult{.environment = "Dev",
                                               .host = {server.Url("/a/"), server.Url("/k/"), server.Url("/m/")},
                                               .assets_mode = "Host",
                                               .build_type = "Debug"};
        if (signedIn) {
            host.account = GetAccountResult{.id = 7, .token = "secret-token", .user_name = "n", .user_image = ""};
        } else {
            host.account.reset();
            Testing::ExpectErrorLog("nobody signed in");
        }
        for (BaseComponent* service : std::initializer_list<BaseComponent*>{
                 &BuildConfigManager::Instance(), &AccountManager::Instance(), &NetworkManager::Instance()}) {
            service->Unload();
        }
        BuildConfigManager::Instance().Setup();
        NetworkManager::Instance().Setup();
        if (signedIn) {
            AccountManager::Instance().Setup();
        }
    }

    std::string Send(const Call& call) {
        std::optional<std::string> answer;
        call.read(lifetime, call.request, answer);
        EXPECT_TRUE(Testing::PollUntil([&] { return answer.has_value(); }, 15));
        return answer.value_or("no answer");
    }

    // What reached `path` since the last call, and forgets it.
    std::vector<Received> Take(const std::string& path) {
        std::lock_guard lock(_mutex);
        return std::exchange(_received[path], {});
    }

    Testing::FakeHostServices host;
    Testing::LoopbackServer server;
    Lifetime lifetime;

private:
    std::mutex _mutex;
    std::map<std::string, std::vector<Received>> _received;
};

TEST_F(RoomRequestsTest, EveryRequestGoesOutAsWrittenAndReadsItsAnswer) {
    for (const auto& call : Calls()) {
        SCOPED_TRACE(call.path + "?" + call.query);
        EXPECT_EQ(Send(call), call.answer);
        const auto received = Take(call.path);
        ASSERT_EQ(received.size(), 1U);
        EXPECT_EQ(received[0].method, call.method);
        EXPECT_EQ(received[0].query, call.query);
        EXPECT_EQ(received[0].body, call.body);
        EXPECT_EQ(received[0].authorization, "secret-token");
    }
}

TEST_F(RoomRequestsTest, SignedOutOnlyTheRequiringRequestsStayHome) {
    Configure(false);
    for (const auto& call : Calls()) {
        SCOPED_TRACE(call.path + "?" + call.query);
        const auto answer = Send(call);
        const auto received = Take(call.path);
        if (call.requiresAccount) {
            EXPECT_EQ(answer, "error: 请先登录");
            EXPECT_TRUE(received.empty());
        } else {
            EXPECT_EQ(answer, call.answer);
            ASSERT_EQ(received.size(), 1U);
            EXPECT_EQ(received[0].authorization, std::nullopt);
        }
    }
}

// An answer that lacks a required member, or holds null there, fails naming the member.
TEST(RoomAnswersTest, MissingRequiredMembersAreNamedFailures) {
    auto without = [](std::string text, const std::string& member) {
        const auto at = text.find("\"" + member + "\":");
        const auto end = text.find_first_of(",}", text.find(':', at));
        return text.erase(at, end - at + (text[end] == ',' ? 1 : 0));
    };
    const auto request = std::make_shared<HistoryListRequest>(7);
    auto fails = [&]<typename T>(std::type_identity<T>, const std::string& data) {
        const auto result =
            NetworkManager::ProcessData<T>(R"({"data":)" + data + R"(,"meta":{"status":200}})", request);
        return result.IsSuccess() ? std::string("read") : result.Error()->Message();
    };
    const auto songs = [](const std::string& item) { return R"({"list":[)" + item + "]}"; };
    const std::string denoise =
        R"({"state":2,"info":{"accompaniment_volume":80,"voice_volume":100,"voice_align":-30,"reverberation":true}})";
    const struct {
        std::string failure;
        std::string member;
    } cases[] = {
        {fails(std::type_identity<HistoryListResponse>{}, songs(without(song, "choosen"))), "choosen"},
        {fails(std::type_identity<SearchSongResponse>{}, songs(without(song, "collected"))), "collected"},
        {fails(std::type_identity<RoomInfoResponse>{}, "{}"), "black_user_amount"},
        {fails(std::type_identity<GetSignResponse>{}, R"({"sig":null})"), "sig"},
        {fails(std::type_identity<OnDenoiseQueryResponse>{}, without(denoise, "voice_align")), "voice_align"},
        {fails(std::type_identity<MakeKaraokeQueryResponse>{},
               R"({"state":1,"info":{"draft_id":3,"render_version":null,"definition_type":1,"sing":true}})"),
         "render_version"},
        {fails(std::type_identity<FamilyJoinResponse>{}, R"({"message":""})"), "succeed"},
        {fails(std::type_identity<GetPrivateRoomUserListResponse>{}, R"({"users":[{"id":1}]})"), "user_id"},
    };
    for (const auto& [failure, member] : cases) {
        EXPECT_NE(failure.find("'" + member + "'"), std::string::npos) << member << ": " << failure;
    }
}

TEST(RoomAnswersTest, OptionalMembersMayBeAbsentOrNull) {
    const auto solo = FromJsonString<ChoosenSongItem>(R"({"song":)" + song + R"(,"user":)" + user + "}");
    EXPECT_FALSE(solo.chrous_user.has_value());
    EXPECT_FALSE(solo.song.in_custom_list.has_value());
    const auto chorus = FromJsonString<ChoosenSongItem>(R"({"song":)" + song + R"(,"user":)" + user +
                                                        R"(,"chrous_user":{"id":0,"name":"","icon":""}})");
    EXPECT_TRUE(chorus.chrous_user.has_value());

    EXPECT_FALSE(FromJsonString<OnDenoiseQueryResponse>(R"({"state":1})").info.has_value());
    EXPECT_FALSE(FromJsonString<MakeKaraokeQueryResponse>(R"({"state":1,"info":null})").info.has_value());
    EXPECT_FALSE(FromJsonString<CollectionListResponse>(R"({"list":[]})").seq.has_value());
    const auto seat = FromJsonString<GetPrivateRoomUserListResponse>(R"({"users":[{"id":1,"user_id":0}]})");
    ASSERT_EQ(seat.users.size(), 1U);
    EXPECT_EQ(seat.users[0].user_id, 0);
    EXPECT_FALSE(seat.users[0].name.has_value());
    EXPECT_FALSE(seat.users[0].character.has_value());
    EXPECT_EQ(FromJsonString<GetSignResponse>(R"({"sig":"","other":1})").sig, "");
}

}  // namespace
}  // namespace Ulvane
