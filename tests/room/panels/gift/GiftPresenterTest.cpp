// The gift sheet's work against a scripted back end: lists, receivers, rules and sends.
#include "room/panels/gift/GiftPresenter.h"

#include "room/panels/PanelFixture.h"

#include "foundation/AccountManager.h"

#include <gtest/gtest.h>

#include <map>

namespace Ulvane::Testing {
namespace {

class RecordingQueue final : public GiftPanelQueue {
public:
    std::vector<ReceivedGift> ReceivedGifts() const override { return {}; }
    void OwnChangeFailed() override { ++failed; }
    int failed = 0;
};

// One entry of the gift list answer. `type` is the tab's kind that `LoadData` asks for, and
// `subType` matters here for type 3, the outfits, where it says whom the suit is for.
nlohmann::json Gift(int id, int type, int subType = 0, int price = 10) {
    return {{"id", id},
            {"name", "礼物" + std::to_string(id)},
            {"price", price},
            {"gift_type", type},
            {"sub_type", subType}};
}

// Gender and partner are left out of the JSON altogether when not given, so the presenter also
// meets users without these keys. `partner` is the id of the other half of the couple, not of this
// user.
nlohmann::json User(int id, std::string name, std::optional<int> gender = std::nullopt,
                    std::optional<int> partner = std::nullopt) {
    nlohmann::json user{{"id", id}, {"name", std::move(name)}, {"icon", ""}, {"follow_state", 0}};
    if (gender) {
        user["gender"] = *gender;
    }
    if (partner) {
        user["cp_info"] = {{"id", *partner}, {"name", "partner"}, {"icon", ""}};
    }
    return user;
}

// The presenter runs over the fixture's managers while the test scripts the back end. The usual
// order is to serve an answer, call the presenter, `Settle`, and only then read its values. An
// answer served with a final `true` is held back until `Release`, which lets a test act while a
// request is out.
class GiftPresenterTest : public PanelFixture {
protected:
    // Each path that the tests below pass to `Answer`, `Refuse`, `Count` or `Asked` is in this
    // list.
    std::vector<std::string> Paths() const override {
        return {"/karaoke/gift/list",         "/karaoke/room/user/list",
                "/karaoke/gift/send/v2",      "/karaoke/gift/send/batch",
                "/karaoke/gift/outfitDetail", "/karaoke/gift/send/outfit",
                "/karaoke/gift/myOutfit",     "/karaoke/gift/changeOutfit",
                "/karaoke/song/list",         "/api/ulvane/diamond/getUserDiamondAccount"};
    }
    GetRoomInfoResult Room() const override {
        // The owner's id 7 is also the user's own id, the one the sends carry as `user_id`. `cp`
        // is read when the room is asked for, so it must be set before then.
        return {.id = RoomId, .scene = "Default", .owner_id = 7, .owner_online = true, .is_cp = cp};
    }
    void SetUp() override {
        PanelFixture::SetUp();
        // The sex rules compare the receiver with this value, so the expected refusals in the
        // tests hold only for a male user.
        AccountManager::Instance().SetMySelf3DData(Character3DData{.sex = "male"});
        // Plain gifts by id; outfits only under id × 10 + 1; gift 30 a stage scene, 31 and 32 sex rules.
        definitions[1] = {.id = 1, .name = "玫瑰", .animation_type = 2};
        definitions[2] = {.id = 2, .name = "爱心", .animation_type = 2};
        definitions[30] = {
            .id = 30, .name = "舞台", .animation_type = 1, .UnityAnimationConfig = Gift3DDataAnimationUnity{}};
        definitions[31] = {.id = 31,
                           .name = "求婚",
                           .animation_type = 1,
                           .UnityAnimationConfig = Gift3DDataAnimationUnity{.sextype = 1}};
        definitions[32] = {.id = 32,
                           .name = "烟花",
                           .animation_type = 0,
                           .SvgaAnimationConfig = Gift3DDataAnimationSvga{.sextype = 4}};
        definitions[33] = {.id = 33,
                           .name = "对戒",
                           .animation_type = 0,
                           .SvgaAnimationConfig = Gift3DDataAnimationSvga{.sextype = 3}};
        definitions[81] = {.id = 81, .name = "西装", .animation_type = 3};
        definitions[91] = {.id = 91, .name = "裙子", .animation_type = 3};
        // 101 is the outfit key of gift 10 (10 × 10 + 1), while 102 and 103 below are the plain
        // ids of the type 4 gifts. Both kinds share one map, so a new entry must not land on a key
        // already in use.
        definitions[101] = {.id = 101, .name = "情侣", .animation_type = 3};
        definitions[102] = {.id = 102, .name = "CP", .animation_type = 2};
        definitions[103] = {.id = 103, .name = "CP2", .animation_type = 2};
        // Gift 12 is an outfit and would be looked up as 121, which is not in the map. This entry
        // under the plain id shows that it does not count.
        definitions[12] = {.id = 12, .name = "no outfit key", .animation_type = 3};
    }
    // The presenter goes before the managers it was made with. The account manager is a singleton
    // that outlives the test, so its flag is put back, or the next test would start in the middle
    // of a change of clothes.
    void TearDown() override {
        presenter.reset();
        PanelFixture::TearDown();
        AccountManager::Instance().SetIsMySelfChangeClothes(false);
    }

    // The catalogue captures the fixture and looks into `definitions` at each call, so a
    // definition added after `Make` still counts, and the lookup must not be used once the fixture
    // is gone. An unknown id gives an empty optional, which keeps that gift out of the list.
    std::shared_ptr<GiftPresenter> Make() {
        GiftPanelManagers managers{.roomInfoManager = *room,
                                   .songManager = *songs,
                                   .chatManager = *chat,
                                   .giftQueue = queue,
                                   .scene = scene,
                                   .catalogue = [this](int id) -> std::optional<Gift3DData> {
                                       const auto found = definitions.find(id);
                                       return found == definitions.end() ? std::nullopt : std::optional(found->second);
                                   }};
        return std::make_shared<GiftPresenter>(managers);
    }
    // The ids stay in the order of the list, so comparing them checks the order as well as the
    // contents.
    static std::vector<int> Ids(const List<GiftItem>& gifts) {
        std::vector<int> ids;
        for (const auto& gift : gifts) {
            ids.push_back(gift.info.id);
        }
        return ids;
    }
    static std::vector<int> Ids(const List<RoomUserItem>& users) {
        std::vector<int> ids;
        for (const auto& user : users) {
            ids.push_back(user.id);
        }
        return ids;
    }
    void ServeGifts() {
        // Thirteen gifts over the four types. The outfits have the sub-types 2, 3, 4 and again 2,
        // and gift 7 has no definition, so each filter has something to drop.
        Answer("/karaoke/gift/list",
               {{"list",
                 {Gift(1, 2), Gift(2, 2), Gift(30, 2), Gift(31, 2), Gift(32, 2), Gift(33, 2), Gift(7, 1), Gift(8, 3, 2),
                  Gift(9, 3, 3), Gift(10, 3, 4), Gift(12, 3, 2), Gift(102, 4), Gift(103, 4)}}});
    }
    // Loads `type` and selects the gift `id` among them.
    void Select(GiftPresenter& gifts, int type, int id, int gender = 0) {
        gifts.LoadData(type, gender);
        Settle();
        // The selection is an index into the filtered list, not a gift id: for type 2 the list is
        // 1, 2, 30, 31, 32, 33, so gift 30 is index 2.
        const auto ids = Ids(gifts.GiftList.Value());
        const auto found = std::ranges::find(ids, id);
        // A failed ASSERT leaves only this helper. The calling test goes on with whatever
        // selection there was.
        ASSERT_NE(found, ids.end()) << id;
        gifts.SelectedIndex = static_cast<int>(found - ids.begin());
    }
    // A current song sung by `singer`.
    void Singing(int singer) {
        const auto song = Song(1001, "歌", "手", 1, true);
        Answer("/karaoke/song/list",
               {{"list", {{{"song", song}, {"user", {{"id", singer}, {"name", "singer"}, {"icon", ""}}}}}},
                {"next_song_type", 0},
                {"total", 1}});
        songs->RefreshChoosenSongList(0);
        // The song list is fetched in the background. Without this wait the stage rule could still
        // see an empty stage and refuse the singer.
        ASSERT_TRUE(PollUntil([&] { return songs->CurrentSong().has_value(); }));
    }

    bool cp = false;
    std::map<int, Gift3DData> definitions;
    std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
    std::shared_ptr<GiftPresenter> presenter;
};

TEST_F(GiftPresenterTest, ListsOnlyTheKindWithADefinitionAndFetchesOncePerScene) {
    presenter = Make();
    ServeGifts();
    presenter->LoadData(2, 0);
    Settle();
    EXPECT_EQ(Ids(presenter->GiftList.Value()), (std::vector<int>{1, 2, 30, 31, 32, 33}));
    // The scene keeps the whole answer, not just the kind on show, and so the later loads can
    // filter it without asking again.
    EXPECT_EQ(scene->GetGiftList().size(), 13U);

    // Outfits by the receiver's sex: a woman receiving from a man gets women's and cross-sex
    // suits; a man only men's. A suit listed under its plain id only is not an outfit.
    presenter->LoadData(3, 1);
    Settle();
    // For gender 1 the sub-types 3 and 4 pass, which are gifts 9 and 10. For gender 0 below only
    // sub-type 2 passes: that would be 8 and 12, but 12 has no outfit definition.
    EXPECT_EQ(Ids(presenter->GiftList.Value()), (std::vector<int>{9, 10}));
    presenter->LoadData(3, 0);
    Settle();
    EXPECT_EQ(Ids(presenter->GiftList.Value()), (std::vector<int>{8}));
    presenter->LoadData(1, 0);
    Settle();
    EXPECT_TRUE(presenter->GiftList.Value().empty()) << "the flower gift 7 has no definition";

    // Four loads made one request but four reports, because a load from the cache is reported too.
    EXPECT_EQ(Count("/karaoke/gift/list"), 1U);
    const auto reports = Reports("礼物列表");
    ASSERT_EQ(reports.size(), 4U);
    EXPECT_TRUE(reports[0]["succeed"]);
    EXPECT_FALSE(reports[1]["succeed"]) << "a cached list reports no success";
    EXPECT_EQ(reports[1]["expend_info"], "roomId:101, type:3, gender:1");
}

class GiftPresenterCpTest : public GiftPresenterTest {
protected:
    // The flag is set in the constructor because gtest runs `SetUp` after it, and by then the
    // room's answer may be needed.
    GiftPresenterCpTest() { cp = true; }
};

TEST_F(GiftPresenterCpTest, ACpRoomHidesTheCpGiftAndPutsThePartnerFirst) {
    presenter = Make();
    ServeGifts();
    presenter->LoadData(4, 0);
    Settle();
    // Both 102 and 103 are of type 4 and defined, so the missing 102 is the work of the couple
    // rule and not of the definition filter.
    EXPECT_EQ(Ids(presenter->GiftList.Value()), (std::vector<int>{103}));

    Answer("/karaoke/room/user/list", {{"list", {User(7, "me"), User(8, "Partner", 1, 7), User(9, "other")}}});
    presenter->GetRoomUserList();
    Settle();
    // The partner is found by the `cp_info` that names user 7. An extra entry goes to the front,
    // before the all-guests entry, and the partner also keeps the usual place in the server's
    // order, so 8 appears twice.
    EXPECT_EQ(Ids(presenter->RoomUserList.Value()), (std::vector<int>{8, GiftPresenter::AllGuestsId, 7, 8, 9}));
}

TEST_F(GiftPresenterTest, TheNameFilterIgnoresCaseAndAnEmptyKeywordGivesEveryone) {
    presenter = Make();
    Answer("/karaoke/room/user/list", {{"list", {User(8, "Alice"), User(9, "bob")}}});
    presenter->GetRoomUserList();
    Settle();
    EXPECT_EQ(Ids(presenter->RoomUserList.Value()), (std::vector<int>{GiftPresenter::AllGuestsId, 8, 9}));
    presenter->FilterUser("ALI");
    Settle();
    EXPECT_EQ(Ids(presenter->RoomUserList.Value()), (std::vector<int>{8}));
    presenter->FilterUser("贵宾");
    Settle();
    // The all-guests entry is filtered by its name like any user: "ALI" above dropped it, and this
    // keyword finds nothing else.
    EXPECT_EQ(Ids(presenter->RoomUserList.Value()), (std::vector<int>{GiftPresenter::AllGuestsId}));
    presenter->FilterUser("");
    Settle();
    // An empty keyword brings back the full list, with the all-guests entry in it.
    EXPECT_EQ(presenter->RoomUserList.Value(), presenter->originalUserList);
}

TEST_F(GiftPresenterTest, SexRulesRefuseWithTheirTextsAndSendNothing) {
    presenter = Make();
    ServeGifts();
    struct Case {
        // Gender 0 is a man and 1 a woman, so gift 33 is refused in its first case and goes out in
        // its last, with only the receiver changed.
        int gift;
        int receiverGender;
        const char* refusal;  // "" when it goes out
    };
    // The user is a man. 31: man to woman; 32: an SVGA gift tests only sex type 3; 33: the other sex.
    for (const Case& c : {Case{31, 0, "求婚是男性送给女性的礼物!"}, Case{33, 0, "礼物只能送给异性!"}, Case{32, 0, ""},
                          Case{33, 1, ""}}) {
        // Toasts and requests pile up over the cases. The toasts are cleared and the requests
        // counted beforehand, so that each case is judged by its own effect alone.
        toasts->shown.clear();
        const auto before = Count("/karaoke/gift/send/v2");
        Select(*presenter, 2, c.gift);
        presenter->SendGift(8, c.receiverGender);
        Settle();
        if (std::string(c.refusal).empty()) {
            EXPECT_EQ(Count("/karaoke/gift/send/v2"), before + 1) << c.gift;
        } else {
            EXPECT_EQ(Count("/karaoke/gift/send/v2"), before) << c.gift;
            EXPECT_EQ(toasts->shown, std::vector<std::string>{c.refusal}) << c.gift;
        }
    }
    // Two of the four cases go out, gift 32 to a man and gift 33 to a woman, so there are exactly
    // two reports.
    EXPECT_EQ(Reports("送礼物V2").size(), 2U) << "refused sends report nothing";
}

TEST_F(GiftPresenterTest, AStageGiftGoesOnlyToTheSinger) {
    presenter = Make();
    ServeGifts();
    Select(*presenter, 2, 30);
    presenter->SendGift(8, 0);
    Settle();
    // The stage rule speaks through its own observable, not through the toasts that the sex rules
    // use.
    EXPECT_EQ(presenter->StageRuleAlert.Value(), "不能给台下用户送台上礼物！") << "no song: nobody is on stage";
    EXPECT_EQ(Count("/karaoke/gift/send/v2"), 0U);

    // The selection stays as it was. Only the singer and the receiver change, so the send that now
    // passes is due to the stage rule.
    Singing(9);
    presenter->SendGift(9, 0);
    Settle();
    ASSERT_EQ(Count("/karaoke/gift/send/v2"), 1U);
    // The whole body is compared, so a field too many fails as surely as one missing. The song id
    // is that of the current song.
    EXPECT_EQ(Asked("/karaoke/gift/send/v2")[0],
              (nlohmann::json{{"room_id", 101}, {"user_id", 7}, {"song_id", 1001}, {"recv_id", 9}, {"gift_id", 30}}));
}

TEST_F(GiftPresenterTest, OnlyAnAcceptedSendClosesTheSheet) {
    presenter = Make();
    ServeGifts();
    Select(*presenter, 2, 1);
    // A refusal serves one request only. That is why the last send of this test succeeds on the
    // same path with no new answer served.
    Refuse("/karaoke/gift/send/v2", "钻石不足");
    presenter->SendGift(8, 0);
    Settle();
    EXPECT_FALSE(presenter->SendSucceed.Value()) << "a refused send never looks like success";
    auto reports = Reports("送礼物V2");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_FALSE(reports[0]["succeed"]);
    EXPECT_EQ(reports[0]["err_msg"], "钻石不足");
    // A refused send is reported with an end time of 0, and with the server's own message as the
    // error.
    EXPECT_EQ(reports[0]["end_time"], 0);

    Refuse("/karaoke/gift/send/batch");
    presenter->SendGiftToAllSeat(List<int>{8, 9});
    Settle();
    EXPECT_FALSE(presenter->SendSucceed.Value());
    EXPECT_FALSE(Reports("送礼物batch").at(0)["succeed"]);

    presenter->SendGift(8, 0);
    Settle();
    EXPECT_TRUE(presenter->SendSucceed.Value());
    EXPECT_TRUE(Reports("送礼物V2").at(1)["succeed"]);
    EXPECT_EQ(Reports("送礼物V2").at(1)["expend_info"], "senderId:7, giftId:1, receiverId:8");
}

TEST_F(GiftPresenterTest, AnOutfitGoesWithTheSuitWhoseDetailWasAsked) {
    presenter = Make();
    ServeGifts();
    Select(*presenter, 3, 9, 1);
    // With gender 1 the list is 9, 10, so this is gift 9 at index 0. It is remembered here because
    // the selection moves before the answer comes.
    const int asked = presenter->GiftList.Value()[static_cast<std::size_t>(presenter->SelectedIndex)].info.id;
    Answer("/karaoke/gift/outfitDetail",
           {{"list",
             {{{"id", 900},
               {"gift_id", 9},
               {"name", "裙"},
               {"icon", ""},
               {"sub_type", 3},
               {"price", {{{"price", 99}, {"expire", 1}}}}}}}},
           true);
    std::optional<int> detailGift;
    presenter->GetGiftClothesDetail([&](const SuitDetailResponse& detail, int giftId) {
        EXPECT_EQ(detail.list.size(), 1U);
        detailGift = giftId;
    });
    // The request has to be out before the selection changes, or the test would not show which
    // gift the answer belongs to.
    WaitAsked("/karaoke/gift/outfitDetail", 1);
    // Index 1 is gift 10. If the callback read the selection when the answer arrives, outfit 900
    // of gift 9 would be sent under gift 10.
    presenter->SelectedIndex = 1;  // a tap on another suit while the detail is asked for
    Release("/karaoke/gift/outfitDetail");
    ASSERT_TRUE(PollUntil([&] { return detailGift.has_value(); }));
    EXPECT_EQ(*detailGift, asked);
    presenter->SendGiftClothes(7, *detailGift, 900, 99, 1);
    Settle();
    ASSERT_EQ(Count("/karaoke/gift/send/outfit"), 1U);
    EXPECT_EQ(Asked("/karaoke/gift/send/outfit")[0]["gift_id"], asked);
    EXPECT_TRUE(presenter->SendSucceed.Value());
    EXPECT_EQ(Reports("送礼物Outfit").at(0)["expend_info"], "giftId:9, receiverId:7");
}

TEST_F(GiftPresenterTest, WearingChecksTheModelAndAFailedWearLetsTheGiftQueueGoOn) {
    presenter = Make();
    Answer("/karaoke/gift/myOutfit", {{"list",
                                       {{{"id", 1}, {"name", "a"}, {"expire", 3}, {"model", "suit_x_1"}, {"icon", ""}},
                                        {{"id", 2}, {"name", "b"}, {"expire", 0}, {"model", "suit_x_0"}, {"icon", ""}},
                                        {{"id", 3}, {"name", "c"}, {"expire", 0}, {"model", "a_b"}, {"icon", ""}}}}});
    // The wardrobe has not been fetched yet, so there is no outfit at the selected index. The
    // check has to refuse with a text and not read past the empty list.
    EXPECT_FALSE(presenter->IsCanChangeClothes("1"));
    presenter->GetClothesList();
    Settle();
    ASSERT_EQ(presenter->ClothesList.Value().size(), 3U);
    // The last part of the model name is compared with the wanted sex "1": suit_x_1 fits, suit_x_0
    // is for the other sex, and a_b does not have the expected form.
    for (const auto& [index, fits] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}}) {
        presenter->SelectedIndex = index;
        EXPECT_EQ(presenter->IsCanChangeClothes("1"), fits) << index;
    }
    Settle();
    // Four checks gave three refusals. The first text comes from the check made before the list
    // was there, the other two from index 1 and index 2.
    EXPECT_EQ(toasts->shown, (std::vector<std::string>{"请先购买服装！", "性别不符 不能穿戴！", "服装错误 a_b"}));

    presenter->SelectedIndex = 0;
    // The test sets the flag itself, to stand for a change that is already under way. A refused
    // request must clear it and tell the queue once, or the queue would go on waiting for a change
    // that never comes.
    AccountManager::Instance().SetIsMySelfChangeClothes(true);
    Refuse("/karaoke/gift/changeOutfit");
    presenter->ChangeClothes();
    Settle();
    EXPECT_EQ(Asked("/karaoke/gift/changeOutfit").at(0), (nlohmann::json{{"room_id", 101}, {"outfit_id", 1}}));
    EXPECT_FALSE(AccountManager::Instance().IsMySelfChangeClothes());
    EXPECT_EQ(queue->failed, 1);

    AccountManager::Instance().SetIsMySelfChangeClothes(true);
    presenter->ChangeClothes();
    Settle();
    EXPECT_TRUE(AccountManager::Instance().IsMySelfChangeClothes()) << "the outfit change command ends the wait";
    // The count is still the 1 from the refused request, so a successful one does not tell the
    // queue of a failure.
    EXPECT_EQ(queue->failed, 1);
}

TEST_F(GiftPresenterTest, ASendOutlivesItsSheet) {
    presenter = Make();
    ServeGifts();
    Select(*presenter, 2, 1);
    // The answer is held back, so the sheet is surely closed while the send is still out.
    Answer("/karaoke/gift/send/v2", nlohmann::json::object(), true);
    presenter->SendGift(8, 0);
    WaitAsked("/karaoke/gift/send/v2", 1);
    // The fixture's hold on the presenter ends here. The report must still be made afterwards, so
    // the send's completion may not lean on the sheet keeping the presenter alive.
    presenter.reset();  // the sheet closed
    Release("/karaoke/gift/send/v2");
    Settle();
    ASSERT_TRUE(PollUntil([&] { return Reports("送礼物V2").size() == 1; }));
    EXPECT_TRUE(Reports("送礼物V2")[0]["succeed"]);
}

}  // namespace
}  // namespace Ulvane::Testing
