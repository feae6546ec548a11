#include "SandboxSession.h"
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

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ulvane {
namespace {

using Testing::Reader;

// One call: what goes out (method, address below the sandbox's root, raw query, exact body),
// and a text that the sandbox's answer, read into the answer record and written back, must
// hold ("" for any answer that reads).
struct Call {
    std::shared_ptr<const HttpRequest> request;
    Reader read;
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    std::string holds;
    bool requiresAccount = false;
};

template <Record Answer, std::derived_from<HttpRequest> R>
Call Row(R request, std::string method, std::string path, std::string query, std::string body, std::string holds,
         bool requiresAccount = false) {
    return {std::make_shared<R>(std::move(request)),
            &Testing::ReadAnswer<Answer>,
            std::move(method),
            std::move(path),
            std::move(query),
            std::move(body),
            std::move(holds),
            requiresAccount};
}

const std::string song = R"({"id":42,"name":"月亮","artist":"阿宁","url":"http://cdn.test/a.mp3","duration":215.5,)"
                         R"("krc_url":"http://cdn.test/a.krc?t=1","lrc_url":"","icon":"","music_id":"m42",)"
                         R"("mv":{"url":"http://cdn.test/mv.mp4","is_default":true},"is_free":false,"song_type":1,)"
                         R"("accompaniment_url":"","choosen":false,"collected":true,"in_custom_list":null})";
const std::string outfit =
    R"({"sex":"female","face":"f1","hair":"h2","eyebrow":"","beard":"","accessories":"","suit":"s3"})";
const std::string user = R"({"id":8,"name":"小八","icon":"","character":)" + outfit + R"(,"microphone_state":null})";

// Rows that depend on state follow the rows that make it: a song is collected before the
// collection lists it, chosen before the queue holds it; a video job is asked after until it
// has its draft, which is then rendered.
std::vector<Call> Calls() {
    return {
        Row<RecommendSongListResponse>(RecommendSongListRequest(101, 0, 1, 1, 50), "POST",
                                       "/karaoke/karaoke/song/recommend", "",
                                       R"({"start":0,"limit":50,"room_id":101,"song_type":1,"position":1})",
                                       R"({"list":[{"id":1001,"name":"晚风里的灯")"),
        Row<RecommendSongListResponse>(
            RecommendSongListRequest(101, 40, 1, 1, 50), "POST", "/karaoke/karaoke/song/recommend", "",
            R"({"start":40,"limit":50,"room_id":101,"song_type":1,"position":1})", R"({"list":[{"id":1041,)"),
        Row<SearchSongResponse>(SearchSongRequest("晚风", 101, 0), "POST", "/karaoke/karaoke/song/search", "",
                                R"({"keywords":"晚风","start":0,"limit":20,"room_id":101})",
                                R"({"list":[{"id":1001,"name":"晚风里的灯")"),
        Row<EmptyModel>(CollectSongRequest(1005), "POST", "/karaoke/karaoke/song/collect", "", R"({"song_id":1005})",
                        "{}"),
        Row<CollectionListResponse>(CollectionListRequest(101, std::nullopt), "GET",
                                    "/karaoke/karaoke/song/collect/list", "room_id=101&seq=", "",
                                    R"("choosen":false,"collected":true)"),
        Row<CollectionListResponse>(CollectionListRequest(101, "from 0"), "GET", "/karaoke/karaoke/song/collect/list",
                                    "room_id=101&seq=from+0", "", R"({"list":[{"id":1005,)"),
        Row<EmptyModel>(CancelCollectSongRequest(1005), "POST", "/karaoke/karaoke/song/collect/cancel", "",
                        R"({"song_id":1005})", "{}"),
        Row<ChooseSongResponse>(ChooseSongRequest(101, 1010), "POST", "/karaoke/karaoke/song/choose", "",
                                R"({"room_id":101,"song_id":1010})", "{}"),
        Row<HistoryListResponse>(HistoryListRequest(101), "GET", "/karaoke/karaoke/song/history", "room_id=101", "",
                                 R"({"list":[{"id":1010,)"),
        Row<ChoosenSongListRequestResonse>(
            ChoosenSongListRequest(101, 0), "POST", "/karaoke/karaoke/song/list", "", R"({"room_id":101,"type":0})",
            R"("choosen":true,"collected":false,"in_custom_list":false},"user":{"id":10001,)"),
        Row<OnlinePlayerResponse>(OnlinePlayerCountRequest(101), "POST", "/karaoke/karaoke/room/user/online", "",
                                  R"({"room_id":101,"type":1})", R"({"online":4})"),
        Row<EmptyModel>(SongCustomAddRequest(101, 1020), "POST", "/karaoke/karaoke/song/custom/add", "",
                        R"({"room_id":101,"song_id":1020})", "{}"),
        Row<RecommendSongListResponse>(SongCustomListRequest(101, 1), "POST", "/karaoke/karaoke/song/custom/list", "",
                                       R"({"room_id":101,"page":1})", R"("in_custom_list":true})"),
        Row<EmptyModel>(SongCustomSortRequest(101, 1020, "asc"), "POST", "/karaoke/karaoke/song/custom/sort", "",
                        R"({"room_id":101,"song_id":1020,"sort":"asc"})", "{}"),
        Row<EmptyModel>(SongCustomDeleteRequest(101, 1020), "POST", "/karaoke/karaoke/song/custom/delete", "",
                        R"({"room_id":101,"song_id":1020})", "{}"),
        Row<RoomInfoResponse>(RoomInfoRequest(101), "POST", "/karaoke/karaoke/room/getInfo", "", R"({"room_id":101})",
                              R"({"black_user_amount":2})"),
        Row<GetSignResponse>(GetSignRequest(), "GET", "/karaoke/karaoke/user/login", "", "", R"({"sig":")"),
        Row<CharacterData>(GetCharacterDataRequest(), "GET", "/karaoke/karaoke/user/character", "", "",
                           R"({"model":{"sex":"female",)", true),
        Row<GetVisibleCharactersResponse>(GetVisibleCharactersRequest(101, List<int>{10003, 10004}), "POST",
                                          "/karaoke/karaoke/room/user/visible", "",
                                          R"({"room_id":101,"users":[10003,10004]})", R"("user_id":10004,)", true),
        Row<GetPrivateRoomUserListResponse>(PrivateRoomUserListRequest(103), "POST",
                                            "/karaoke/karaoke/room/user/character/list", "", R"({"room_id":103})",
                                            R"({"users":[{"id":1,"user_id":)"),
        Row<InviteResponse>(PrivateRoomInviteRequest(103), "POST", "/karaoke/karaoke/room/share/info", "",
                            R"({"room_id":103})", "密码2468"),
        Row<EmptyModel>(PrivateRoomRenewRequest(103), "POST", "/karaoke/karaoke/room/private/renew", "",
                        R"({"room_id":103})", "{}"),
        Row<ChatStatusResponseBody>(ChatStatusRequest(101), "POST", "/karaoke/karaoke/room/user/chat/status", "",
                                    R"({"room_id":101})", R"({"is_chat":true,"message":null})"),
        Row<EmptyModel>(JoinRoomImMessageRequest(101), "POST", "/karaoke/karaoke/room/join/im/success", "",
                        R"({"room_id":101})", "{}"),
        Row<EmptyModel>(BuyDiamondWithCoinRequest(600, 60, "ulvane.diamond.60"), "POST",
                        "/main/main/diamond/pay_with_coin", "",
                        R"({"act_fee":600,"amount":60,"transaction_id":"ulvane.diamond.60"})", "{}", true),
        Row<SendGiftResponse>(LiveSendGiftRequest(105, 10003, 1001, 2), "POST", "/karaoke/karaoke/gift/live/send", "",
                              R"({"room_id":105,"recv_id":10003,"song_id":1001,"gift_id":2})", "{}", true),
        Row<EmptyModel>(MicrophoneRequest(101, 0), "POST", "/karaoke/karaoke/room/user/turnMicrophoneState", "",
                        R"({"room_id":101,"state":0})", "{}"),
        Row<FamilyJoinResponse>(JoinFamilyApplyRequest(3001, ""), "POST", "/karaoke/karaoke/family/apply/join", "",
                                R"({"family_id":3001,"message":""})", R"({"succeed":false,)"),
        Row<OnDenoiseCommitResponse>(OnDenoiseCommitRequest("rec/a.aac", 0, true, true), "POST",
                                     "/karaoke/karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit", "",
                                     R"({"path":"rec/a.aac","offset":0,"has_earphone":true,"loudnorm":true})",
                                     R"({"id":"denoise-1","offset":0})"),
        Row<OnDenoiseQueryResponse>(OnDenoiseQueryRequest("denoise-1"), "POST",
                                    "/karaoke/karaoke/proxy/ulvane/mv/render/karaoke/denoise/query", "",
                                    R"({"id":"denoise-1"})", R"({"state":1,"info":null})"),
        Row<MakeKaraokeVideoResponse>(
            OnMakeKaraokeVideoRequest(1001, "rec/a.aac", "rec/a.aac.loudnorm.aac", 0.8), "POST",
            "/karaoke/karaoke/proxy/ulvane/karaoke/solo/create", "",
            R"({"song_id":1001,"path":"rec/a.aac","noise_path":"rec/a.aac.loudnorm.aac","denoise_path":null,"offset":0,)"
            R"("record":2,"earphone":2,"noiseVolumeRatio":0.8,"denoiseVolumeRatio":null})",
            R"({"task_id":"video-2"})"),
        Row<MakeKaraokeQueryResponse>(OnMakeKaraokeVideoQueryRequest("video-2"), "GET",
                                      "/karaoke/karaoke/proxy/ulvane/karaoke/solo/create/query", "task_id=video-2", "",
                                      R"({"state":1,"info":null})"),
        Row<MakeKaraokeQueryResponse>(OnMakeKaraokeVideoQueryRequest("video-2"), "GET",
                                      "/karaoke/karaoke/proxy/ulvane/karaoke/solo/create/query", "task_id=video-2", "",
                                      R"({"state":1,"info":null})"),
        Row<MakeKaraokeQueryResponse>(
            OnMakeKaraokeVideoQueryRequest("video-2"), "GET", "/karaoke/karaoke/proxy/ulvane/karaoke/solo/create/query",
            "task_id=video-2", "",
            R"({"state":2,"info":{"draft_id":1,"render_version":"v2","definition_type":1,"sing":true}})"),
        Row<OnRenderCommitResponse>(
            OnRenderCommitRequest(1, "v2", true, 1), "POST", "/karaoke/karaoke/proxy/ulvane/mv/render/commit", "",
            R"({"draft_id":1,"render_version":"v2","sing":true,"definition_type":1,"auto_publish":true})",
            R"({"draft_id":1})"),
    };
}

// Account 1, who owns every room, is in room 101.
class RoomRequestsTest : public Testing::SandboxSession {
protected:
    void SetUp() override {
        SignIn(1);
        Call("/karaoke/karaoke/room/join/v2", {{"room_id", 101}, {"code", 0}});
    }

    // The path of an arrival below the sandbox's root.
    static std::string PathOf(const Testing::Arrival& arrival) { return "/" + arrival.base + "/" + arrival.path; }
};

TEST_F(RoomRequestsTest, EveryRequestGoesOutAsWrittenAndReadsTheSandboxAnswer) {
    for (const auto& call : Calls()) {
        SCOPED_TRACE(call.path + "?" + call.query);
        const auto outcome = Send(call.request, call.read);
        EXPECT_NE(outcome.find(call.holds), std::string::npos) << outcome;
        const auto received = Arrivals();
        ASSERT_EQ(received.size(), 1U);
        EXPECT_EQ(received[0].method, call.method);
        EXPECT_EQ(PathOf(received[0]), call.path);
        EXPECT_EQ(received[0].query, call.query);
        EXPECT_EQ(received[0].body, call.body);
        EXPECT_EQ(received[0].user, accountId);
    }
}

TEST_F(RoomRequestsTest, SignedOutOnlyTheRequiringRequestsStayHome) {
    SignIn(0);
    for (const auto& call : Calls()) {
        SCOPED_TRACE(call.path + "?" + call.query);
        const auto outcome = Send(call.request, call.read);
        const auto received = Arrivals();
        if (call.requiresAccount) {
            EXPECT_EQ(outcome, "error: 请先登录");
            EXPECT_TRUE(received.empty());
        } else {
            ASSERT_EQ(received.size(), 1U);
            EXPECT_EQ(received[0].user, 0);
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
