// The gift queue and the room characters over a stage of noting slots: the order in which
// effects play, the quiet second after a clear, the own outfit change that holds the queue,
// the singer's stage and props, the private room's seats, and likes and actions.
#include "StageFixture.h"
#include "foundation/AccountManager.h"
#include "platform/engine/AudioSourceComponent.h"
#include "room/api/ChooseSongRequest.h"
#include "room/core/Action3DInfo.h"
#include "room/core/Gift3DInfo.h"
#include "room/core/ManagersFixture.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/music/stage/SongStageFakes.h"
#include "stage3d/IStageScene.h"
#include "stage3d/gift/GiftManager.h"
#include "stage3d/stage/CharacterManager.h"
#include "stage3d/stage/Room3D.h"
#include "support/CataloguePackage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Ulvane::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// The karaoke scene as the queue sees it: it notes movies, bubbles, cameras and outfit shows,
// holds each movie until the test ends it, and makes like sounds one second long.
class NotingStage final : public IStageScene {
public:
    // Both pointers are borrowed from the engine's objects and must be set before the stage is
    // registered, since outfit shows and like sounds go through them.
    Room3D* room = nullptr;
    Platform::SceneObject* owner = nullptr;
    std::vector<std::string> calls;
    // Completions of started movies, in order of start. A movie counts as running until a test
    // calls its entry, so the length of a movie never depends on the clock.
    std::vector<std::function<void()>> movies;
    std::vector<std::function<void(Platform::SceneObject&)>> giftRooms;

    Room3D* GetRoom3D() override { return room; }
    RoomObject3D* GetRoomObject3D() override { return nullptr; }
    Platform::SceneObject* RcObject() override { return nullptr; }
    Car3D* GetCar3D() override { return nullptr; }
    int RoomType() const override { return 0; }
    void PlaySvga(bool, std::string name, std::function<void()> completed) override {
        calls.push_back("movie " + name);
        movies.push_back(std::move(completed));
    }
    // Completes inside the call, as PlayRcVideo does, so neither can hold the queue; only PlaySvga
    // keeps its completion back.
    void PlaySvgaImage(std::string, std::function<void()> completed) override { completed(); }
    void ShowImageGift(std::shared_ptr<SendGiftData>, std::string imgname,
                       std::function<void(LivebroadcastBubbleView&)>) override {
        calls.push_back("bubble " + imgname);
    }
    void RemoveImageGift(LivebroadcastBubbleView&) override {}
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViewList() override { return {}; }
    void ShowComboGiftButton(std::shared_ptr<SendGiftData>, bool) override {}
    void PlayRcVideo(std::string, std::string, bool, std::function<void()> completed) override { completed(); }
    // Only the callback of state 5 is kept: it is waiting for a gift room, which the test builds
    // and passes in. Callbacks of other states are dropped, so nothing may depend on them being
    // answered.
    void PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback) override {
        calls.push_back(fmt::format("camera {} {}", giftid, state));
        if (state == 5) {
            giftRooms.push_back(std::move(callback));
        }
    }
    void PlayClothesAnim(int state, std::string sex) override {
        calls.push_back(fmt::format("show {} {}", state, sex));
        // Passed on to the real room, so that the show's slot and the stage object change as they
        // would outside a test and can be checked.
        room->PlayClothesAnim(state, sex);
    }
    void ShowFurniture(std::string) override {}
    void ShowLocalVideoView(bool) override {}
    void IntroEnded(bool, int) override {}
    Platform::AudioSourceComponent* CreateAudioSource(std::string) override {
        // Sources are added to the stage's root object, where Playing() and StopSound() find them
        // again by position.
        auto& source = owner->AddBehaviour<Platform::AudioSourceComponent>();
        source.SetClip(std::vector<float>(2 * 48000, 0.1F));
        return &source;
    }
};

// Between them the gifts cover the kinds the queue treats differently: animation_type 0 plays a
// movie (1 and 4), 1 a 3D scene (3), and 2 just a bubble (2 and 5), while 71 is the outfit of the
// clothes change. Gift 3 alone has a prop, and its four states 11, 12, 21 and 22 all differ, so a
// lookup by the wrong side or the wrong sex shows up in the journal.
constexpr std::string_view Gifts = R"({"gifts":[
  {"id":1,"name":"烟花","sprite":"a","icon":"a","animation_type":0,"animation_config":{"file":"fireworks"}},
  {"id":2,"name":"玫瑰","sprite":"b","icon":"rose","animation_type":2,"animation_config":{"file":""}},
  {"id":5,"name":"气球","sprite":"c","icon":"c","animation_type":2,"animation_config":{"file":"balloon"}},
  {"id":3,"name":"花束","sprite":"d","icon":"d","animation_type":1,"animation_config":{"gift_model_blend":0.5,
     "prop":{"name":"bouquet"},"state":{"send":{"male":11,"female":12},"recv":{"male":21,"female":22}}}},
  {"id":4,"name":"皇冠","sprite":"e","icon":"e","animation_type":0,"animation_config":{"file":"crown"}},
  {"id":71,"name":"外套","sprite":"f","icon":"f","animation_type":3}]})";

// One group that counts as a like and one that does not, so a test can tell the sound of a like
// from the movement of an action.
constexpr std::string_view Actions = R"({"groups":[
  {"id":1,"like":true,"actions":[{"id":4,"state":40,"name":"clap"}]},
  {"id":2,"like":false,"actions":[{"id":5,"state":50,"name":"wave"}]}]})";

// The two differ in every field, so a journal entry such as "load male/jacket" shows whose outfit
// reached a slot.
const Character3DData Him{.sex = "male", .face = "face1", .suit = "jacket"};
const Character3DData Her{.sex = "female", .face = "face2", .suit = "dress"};

// The room 101 on a stage whose slots note what they are asked, with the room's own screen
// callbacks noted as "enter N" and "scene N".
class StageManagersTest : public ManagersFixture {
protected:
    void SetUp() override {
        ManagersFixture::SetUp();
        engine = std::make_unique<Platform::Engine>();
        StageComponents::Register(engine->Components());
        engine->Components().Register<FakeSlot>("FakeSlot");
        FakeSlot::Journal().clear();
        std::string slots;
        for (const char* name : {"singer", "seat0", "seat1", "show"}) {
            // The ids are what the root's "ref" entries below resolve to. Each slot starts with a
            // comma because it follows the "stage" child in the same array.
            slots +=
                fmt::format(R"(,{{"name": "{}", "id": "{}", "components": [{{"type": "FakeSlot"}}]}})", name, name);
        }
        auto& root = engine->Templates().InstantiateText(
            R"({"name": "Stage", "components": [{"type": "Room3D", "singer": {"ref": "singer"},
                  "clothesShow": {"ref": "show"}, "seats": [{"ref": "seat0"}, {"ref": "seat1"}]}],
                "children": [{"name": "stage"})" +
            slots + "]}");
        stage.room = root.GetBehaviour<Room3D>();
        stage.owner = &root;
        IStageScene::SetKaraoke(&stage);
        // Both callbacks write to one list, so the tests also check the order in which the two
        // arrive relative to each other.
        scene->EnterCompleteAct.Set(lifetime, [this](int value) { told.push_back(fmt::format("enter {}", value)); });
        scene->ShowSceneAct.Set(lifetime, [this](int value) { told.push_back(fmt::format("scene {}", value)); });

        ASSERT_TRUE(Gift3DInfo::Load(giftPackage.Get(), AppEnvironment::Dev, R"({"default_sprite":"d","sprites":[]})"));
        ASSERT_TRUE(Action3DInfo::Load(actionPackage.Get()));
        Enter(false);
        Frames(1.2);  // gifts in the engine's first second never play
        // Building the managers and running the first frames may already have reached the slots
        // and the scene; what they noted is dropped so that a test sees its own calls alone.
        TakeJournal();
        scene->calls.clear();
    }
    void TearDown() override {
        // The managers go in the reverse of their construction order, because each was given
        // references to the ones before it. The stage is unregistered before the engine goes, as
        // its room and owner point into the engine.
        gifts.reset();
        characters.reset();
        songs.reset();
        room.reset();
        IStageScene::SetKaraoke(nullptr);
        engine.reset();
        // The account manager is a singleton: a pending outfit change left set here would hold the
        // gift queue of the next test.
        AccountManager::Instance().SetIsMySelfChangeClothes(false);
        AccountManager::Instance().SetMySelf3DData(std::nullopt);
        ManagersFixture::TearDown();
    }

    // Builds the room's managers afresh, the room muted or not; the scene offers three like sounds.
    void Enter(bool mute) {
        // Everything is released before anything is rebuilt. Assigning a new `room` first would
        // destroy the old one while the song, character and gift managers still refer to it.
        gifts.reset();
        characters.reset();
        songs.reset();
        room.reset();
        const SceneInfo sceneInfo{.name = "Default",
                                  .max_visible_users = 8,
                                  .like_audio_effects = List<std::string>{"like_1", "like_2", "like_3"}};
        room = std::make_unique<RoomInfoManager>(
            *im, scene, GetRoomInfoResult{.id = RoomId, .scene = "Default", .owner_id = 1, .mute = mute},
            RoomInfo{.scenes = {sceneInfo}});
        songs = std::make_unique<SongManager>(*room, channel, *im, scene, nullptr);
        characters = std::make_unique<CharacterManager>(*room, *songs, *im);
        gifts = std::make_unique<GiftManager>(*room, *characters, *songs, *im, scene);
        // Has to be set on every new GiftManager. The list of completed ids is not cleared here,
        // so it would run on across a second Enter.
        gifts->JobCompleted = [this](const GiftManager::Job& job) { completed.push_back(job->GiftInfo->id); };
    }
    void Frames(double seconds) {
        // Time moves in steps of 0.05, so 0.1 is two frames. The tests probe a limit from both
        // sides with some steps to spare, for instance 0.9 and then 0.2 more around one second.
        for (double passed = 0; passed < seconds - 1e-9; passed += 0.05) {
            clock.Advance(0.05);
            engine->Frame();
        }
    }
    static std::vector<std::string> TakeJournal() { return std::exchange(FakeSlot::Journal(), {}); }
    std::vector<std::string> TakeCalls() { return std::exchange(stage.calls, {}); }
    std::vector<std::string> TakeTold() { return std::exchange(told, {}); }
    std::vector<int> QueuedIds() const {
        std::vector<int> ids;
        for (const auto& job : gifts->Queue()) {
            ids.push_back(job->GiftInfo->id);
        }
        return ids;
    }
    // Ends the movie playing now.
    void EndMovie() {
        ASSERT_FALSE(stage.movies.empty());
        // The completion is copied out and the list emptied before it is called, because ending
        // one movie may start the next, which appends to the same list. Earlier entries are
        // discarded without being called.
        const auto end = stage.movies.back();
        stage.movies.clear();
        end();
    }
    // The sender is a man and the receiver a woman, which lets the tests see whose sex picks a
    // state. The default receiver 9 is not the signed-in user, so such a gift leaves no entry in
    // the history.
    GiftSendCmdData Gift(int id, int receiver = 9) const {
        return GiftSendCmdData{.sender = {.id = 501, .name = "送礼人", .icon = "", .character = Him},
                               .receiver = {.id = receiver, .name = "阿满", .icon = "", .character = Her},
                               .gift = GiftSendCmdDataGift{.id = id, .name = "礼物"}};
    }
    // Whether each like sound plays, in order.
    std::vector<bool> Playing() const {
        std::vector<bool> playing;
        for (const auto* source : stage.owner->GetBehaviours<Platform::AudioSourceComponent>()) {
            playing.push_back(source->IsPlaying());
        }
        return playing;
    }
    void StopSound(std::size_t index) const {
        stage.owner->GetBehaviours<Platform::AudioSourceComponent>()[index]->Stop();
    }
    // The signed-in user chooses a song, which becomes the current one; its singer's id.
    int SingASong() {
        EXPECT_EQ(Ask<ChooseSongResponse>(ChooseSongRequest(RoomId, 1001)), "");
        // Brings the clock to exactly 3.0 however much of it the setup has used, so this must be
        // called while the clock is still short of that.
        clock.Advance(3.0 - clock.Now());
        Push("/song/update");
        EXPECT_TRUE(PollUntil([&] { return songs->CurrentSong().has_value(); }));
        // Drops what the arrival of the song did to the slots, so the test that follows starts
        // from an empty journal.
        TakeJournal();
        return songs->CurrentSong() ? songs->CurrentSong()->user.id : 0;
    }
    void ReceiveAction(int sender, int group) {
        // The action is always 5, which belongs to group 2. Group 1 lists only action 4, yet a
        // like still sounds, so there the group alone decides.
        characters->OnReceiveUserAction(sender, IMUserProfile{}, IMUserActionData{.groupId = group, .actionId = 5});
    }

    CataloguePackage giftPackage{{{"Gift_gift_info_Dev", std::string(Gifts)}}, "GiftPackage"};
    CataloguePackage actionPackage{{{"Config_action_info", std::string(Actions)}}};
    std::unique_ptr<Platform::Engine> engine;
    NotingStage stage;
    FakeSongChannel channel;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
    std::unique_ptr<CharacterManager> characters;
    std::unique_ptr<GiftManager> gifts;
    std::vector<std::string> told;
    std::vector<int> completed;
};

TEST_F(StageManagersTest, MoviesAndScenesOvertakeWaitingBubblesAndPlayOneAtATime) {
    // Gift 1 starts within the first two frames and stays at the head of the queue while it plays.
    // Gifts 3 and 4 then pass the waiting bubbles 2 and 5, and within each kind the order of
    // arrival is kept: 1, 2, 5, 3, 4 becomes 1, 3, 4, 2, 5.
    for (const int id : {1, 2, 5, 3, 4}) {
        gifts->OnReceiveGiftCmdData(Gift(id));
        Frames(0.1);
    }
    EXPECT_EQ(QueuedIds(), (std::vector<int>{1, 3, 4, 2, 5}));
    // The movie plays with its gift's bubble.
    EXPECT_THAT(TakeCalls(), ElementsAre("movie fireworks", "bubble a"));

    EndMovie();
    Frames(0.1);
    EXPECT_THAT(TakeCalls(), ElementsAre("camera 3 5", "bubble d"));
    // Opening the 3D scene tells the screen "scene 0" and then "enter 2"; closing it later tells
    // "enter 3" and then "scene 1".
    EXPECT_THAT(TakeTold(), ElementsAre("scene 0", "enter 2"));
    ASSERT_EQ(stage.giftRooms.size(), 1U);
    auto& giftRoom = engine->Templates().InstantiateText(
        R"({"name": "giftroom", "children": [{"name": "Gift_Receive", "components": [{"type": "FakeSlot"}]},
              {"name": "Gift_Send", "components": [{"type": "FakeSlot"}]}]})");
    // The whole scene runs inside this call, because the fake slots answer loads and the send at
    // once: both avatars load, act and are unloaded again, and the camera is sent to state 0. The
    // receiver's 21 is the "recv" state for a male sender, the sender's 12 the "send" state for a
    // female receiver.
    stage.giftRooms.front()(giftRoom);
    // A man gives to a woman: his state follows her sex, hers follows his.
    EXPECT_THAT(TakeJournal(), ElementsAre("Gift_Receive.load female/dress", "Gift_Receive.receive bouquet 21",
                                           "Gift_Send.load male/jacket", "Gift_Send.send bouquet 12",
                                           "Gift_Receive.load none", "Gift_Send.load none"));
    EXPECT_THAT(TakeCalls(), ElementsAre("camera 3 0"));
    Frames(0.9);
    EXPECT_TRUE(TakeTold().empty()) << "the scene's end waits a second for the singer's prop";
    Frames(0.2);
    EXPECT_THAT(TakeTold(), ElementsAre("enter 3", "scene 1"));
    EXPECT_THAT(TakeCalls(), ElementsAre("movie crown", "bubble e"));

    EndMovie();
    Frames(0.1);
    // An image gift whose configuration names no picture shows its icon.
    EXPECT_THAT(TakeCalls(), ElementsAre("bubble rose"));
    EXPECT_EQ(completed, (std::vector<int>{1, 3, 4}));
    // Gift 2 is on show but not finished, so it is still at the head of the queue and missing from
    // the completed ids, and gift 5 waits behind it.
    EXPECT_EQ(QueuedIds(), (std::vector<int>{2, 5}));
}

TEST_F(StageManagersTest, AGiftInTheSecondAfterAClearIsOnlyRecorded) {
    Frames(2);
    gifts->ClearGiftList();
    Frames(0.5);
    // Half a second after the clear, so still within the quiet second. Both gifts to the signed-in
    // user enter the history but never the queue.
    gifts->OnReceiveGiftCmdData(Gift(1, accountId));
    // The catalogue has no gift 99, so the message is the only source for its name.
    auto unknown = Gift(99, accountId);
    unknown.gift->name = "野花";
    gifts->OnReceiveGiftCmdData(unknown);
    gifts->OnReceiveGiftCmdData(Gift(4));  // for somebody else: no entry
    Frames(0.2);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(gifts->Queue().empty());
    ASSERT_EQ(gifts->GiftHistory.size(), 2U);
    EXPECT_EQ(gifts->GiftHistory[0].name, "烟花");  // the catalogue's name
    EXPECT_EQ(gifts->GiftHistory[1].name, "野花");  // the message's, without a definition

    // With the 0.5 and 0.2 before, 1.1 seconds have now passed since the clear, and a gift plays
    // again.
    Frames(0.4);
    gifts->OnReceiveGiftCmdData(Gift(4));
    Frames(0.1);
    EXPECT_THAT(TakeCalls(), ElementsAre("movie crown", "bubble e"));
}

TEST_F(StageManagersTest, TheOwnOutfitChangeHoldsTheQueueUntilItsShowHasEnded) {
    AccountManager::Instance().SetIsMySelfChangeClothes(true);
    gifts->OnReceiveGiftCmdData(Gift(1));
    Frames(0.5);
    EXPECT_TRUE(TakeCalls().empty()) << "a gift waits while the own outfit change is pending";
    EXPECT_EQ(QueuedIds(), std::vector<int>{1});

    const ClothesChangeCmdData own{.user = {.id = accountId, .name = "我", .icon = "", .character = Her},
                                   .outfit = OutfitCmdData{.id = 71, .gift_id = 7, .model = "coat", .colour = 1}};
    const ClothesChangeCmdData other{.user = {.id = 77, .name = "他", .icon = "", .character = Him},
                                     .outfit = OutfitCmdData{.id = 71, .gift_id = 7, .model = "vest", .colour = 1}};
    gifts->OnSuitChangeCmdData(own);
    gifts->OnSuitChangeCmdData(other);
    // Both outfit changes wait for a second before anything happens: at 0.9 neither user's has
    // been applied, and at 1.1 both have been handled.
    Frames(0.9);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(scene->calls.empty());
    Frames(0.2);
    // Another user's change is put on at once, with no show.
    EXPECT_THAT(scene->calls, ElementsAre("ChangeClothes 77"));
    // The show's avatar is the user's own character with the suit replaced by the outfit's model,
    // hence "female/coat" rather than "female/dress".
    EXPECT_THAT(TakeJournal(), ElementsAre("show.load female/coat"));
    EXPECT_THAT(TakeCalls(), ElementsAre("show 61 female"));
    EXPECT_THAT(TakeTold(), ElementsAre("enter 2", "scene 0"));
    // The stage itself is hidden for as long as the outfit is on show.
    EXPECT_FALSE(stage.room->Object().FindChild("stage")->ActiveSelf());

    // The show began about one second after the change came in. It is still running at 6.9 seconds
    // and over at 7.2, so it lasts about six.
    Frames(5.8);
    EXPECT_TRUE(TakeCalls().empty());
    Frames(0.3);
    EXPECT_THAT(TakeJournal(), ElementsAre("show.load none"));
    EXPECT_THAT(TakeTold(), ElementsAre("scene 1", "enter 3"));
    EXPECT_TRUE(stage.room->Object().FindChild("stage")->ActiveSelf());
    // Clearing the flag is what frees the queue: gift 1, waiting since before the change, starts
    // in the frames that follow.
    EXPECT_FALSE(AccountManager::Instance().IsMySelfChangeClothes());
    EXPECT_EQ(AccountManager::Instance().MySelf3DData(),
              (Character3DData{.sex = "female", .face = "face2", .suit = "coat"}));
    // The own change reaches the scene only when the show ends, whereas user 77's was passed on
    // before the show had finished.
    EXPECT_THAT(scene->calls, ElementsAre("ChangeClothes 77", "ChangeClothes " + std::to_string(accountId)));
    Frames(0.1);
    EXPECT_THAT(TakeCalls(), ElementsAre("show 60 male", "movie fireworks", "bubble a"));
}

TEST_F(StageManagersTest, LikesClimbThroughTheSoundsAndAreDroppedOnceTheLastIsBusy) {
    ASSERT_EQ(characters->LikeSoundCount(), 3U);
    // Each row builds on the one before. No time passes inside the loop, so a sound keeps playing
    // until a row stops it. The first two likes start sounds 0 and 1. With 0 stopped, the next
    // like starts 2, because 1 is the highest one playing. The like after that is dropped although
    // 0 is free, since 2 is busy. Once 1 and 2 are stopped nothing plays, and the climb begins
    // again at 0.
    const struct {
        int group;
        std::vector<std::size_t> stop;  // sounds that ended before the like
        std::vector<bool> playing;      // after it
    } steps[] = {
        {1, {}, {true, false, false}},     {1, {}, {true, true, false}},
        {2, {}, {true, true, false}},   // not a like group: no sound
        {99, {}, {true, true, false}},  // no such group
        {1, {0}, {false, true, true}},  // after the highest one playing, not the first free one
        {1, {}, {false, true, true}},   // the last one is busy
        {1, {1, 2}, {true, false, false}},
    };
    for (const auto& step : steps) {
        for (const auto index : step.stop) {
            StopSound(index);
        }
        ReceiveAction(5, step.group);
        EXPECT_EQ(Playing(), step.playing) << "group " << step.group;
    }

    Enter(true);
    // Taken after the room has been rebuilt, so the comparison covers the two likes alone and not
    // what Enter did to the sources.
    const auto before = Playing();
    ReceiveAction(5, 1);
    // The signed-in user's own action takes a different way in from a received one, so both are
    // tried against the muted room.
    characters->DoUserAction(ActionGroupInfo{.id = 1, .name = "鼓掌", .icon = "clap"});
    EXPECT_EQ(Playing(), before) << "a muted room sounds no like";
}

TEST_F(StageManagersTest, AReceivedActionIsPlayedOnTheSendersSeatOnly) {
    // A user's position in this list decides the seat: user 4 sits on seat0 and user 5 on seat1.
    characters->CurrentVisibleUsers().Items() = {
        VisibleUser{.userId = 4, .character = Him, .userName = "", .icon = "", .microphoneState = 0},
        VisibleUser{.userId = 5, .character = Her, .userName = "", .icon = "", .microphoneState = 0}};
    ReceiveAction(5, 2);
    ReceiveAction(6, 2);   // on no seat
    ReceiveAction(4, 99);  // no such group
    // The 2 and the 5 are the group and the action from the message; that the sender also has the
    // id 5 is a coincidence.
    EXPECT_THAT(TakeJournal(), ElementsAre("seat1.action 2 5"));
}

TEST_F(StageManagersTest, TheNewSingerTakesTheStageWithTheSelectedGiftsPropAndKeepsAGiftsPropAfterItsScene) {
    // The sandbox's queue names gift 3 as the singer's and gift 4 as the chorus partner's.
    const int singer = SingASong();
    ASSERT_NE(singer, 0);

    // The stage is emptied before the new singer loads, prop first and then avatar; the microphone
    // and the prop come only after the load. The singer's outfit is not fixed by this test, so
    // that entry is matched by its beginning. The 0.5 is gift 3's gift_model_blend.
    characters->ChangeSinger();
    // Gift 4 has no 3D configuration, and a solo has no chorus position to give it to.
    EXPECT_THAT(TakeJournal(), ElementsAre("singer.clearprop", "singer.load none", StartsWith("singer.load "),
                                           "singer.microphone", "singer.prop bouquet 0.5"));
    EXPECT_EQ(stage.room->MiddleStageChacracter.SingerSlot()->UserId(), singer);

    // A 3D gift to the singer: the prop named by `selected_id` is put in the singer's hand a
    // second after the scene; a selected gift without a 3D configuration, or none, leaves the
    // hand alone.
    for (const int selected : {3, 4, 0}) {
        SCOPED_TRACE(selected);
        auto gift = Gift(3, singer);
        gift.gift->selected_id = selected;
        gifts->OnReceiveGiftCmdData(gift);
        Frames(0.1);
        ASSERT_EQ(stage.giftRooms.size(), 1U);
        auto& giftRoom = engine->Templates().InstantiateText(
            R"({"name": "giftroom", "children": [{"name": "Gift_Receive", "components": [{"type": "FakeSlot"}]},
                  {"name": "Gift_Send", "components": [{"type": "FakeSlot"}]}]})");
        // Emptied each round, so that the check for exactly one waiting gift room holds again in
        // the next.
        const auto open = std::exchange(stage.giftRooms, {});
        open.front()(giftRoom);
        // Drops the loads and gestures of the scene itself, which leaves only what happens to the
        // singer's hand afterwards.
        TakeJournal();
        Frames(0.9);
        EXPECT_TRUE(TakeJournal().empty());
        Frames(0.2);
        if (selected == 3) {
            EXPECT_THAT(TakeJournal(), ElementsAre("singer.prop bouquet 0.5"));
        } else {
            EXPECT_TRUE(TakeJournal().empty());
        }
        giftRoom.Destroy();
        Frames(0.1);
    }
}

TEST_F(StageManagersTest, AnotherUsersJoinOrLeaveFetchesTheOwnOutfitOnceAndTheOwnJoinDoesNot) {
    const auto join = [](int id) {
        return fmt::format(R"({{"id":{},"name":"来客","icon":"","singer_grade":0,"rich_grade":0,)"
                           R"("character":{{"sex":"male","face":"f","hair":"","eyebrow":"","beard":"",)"
                           R"("accessories":"","suit":"s"}},"car_privilege":0}})",
                           id);
    };
    Bodies("karaoke/user/character");
    Push("/user/join", join(accountId));
    // The condition is never true, so this polls for the full 0.3 seconds. That a request is not
    // sent can only be seen by giving it time to go out.
    PollUntil([] { return false; }, 0.3);
    EXPECT_TRUE(Bodies("karaoke/user/character").empty());
    EXPECT_FALSE(characters->UserModel());

    Push("/user/join", join(accountId + 1));
    ASSERT_TRUE(PollUntil([&] { return characters->UserModel().has_value(); }));
    // The fetched outfit is kept in two places, in the character manager and on the account, and
    // they must agree.
    EXPECT_EQ(AccountManager::Instance().MySelf3DData(), characters->UserModel());
    // By now the own outfit is known, so neither this leave nor the third join may ask for it
    // again: the count below stays at the one request made for the second join.
    Push("/user/leave", R"({"id":12345})");
    Push("/user/join", join(accountId + 2));
    PollUntil([] { return false; }, 0.3);
    EXPECT_EQ(Bodies("karaoke/user/character").size(), 1U);
}

TEST_F(StageManagersTest, TheSeatRedrawLeavesTheSingersSeatEmptyAndFillsTheOthers) {
    const int singer = SingASong();
    ASSERT_EQ(singer, accountId);
    // Three users for a room with two seats. Setting the list draws nothing by itself: the journal
    // below holds a single pass, the one asked for by NotifyPrivateRoomUsersChange().
    characters->CurrentVisibleUsers().Items() = {
        VisibleUser{.userId = accountId, .character = Her, .userName = "", .icon = "", .microphoneState = 1},
        VisibleUser{.userId = 5, .character = Him, .userName = "", .icon = "", .microphoneState = 0},
        VisibleUser{.userId = 6, .character = Him, .userName = "", .icon = "", .microphoneState = 0}};
    characters->NotifyPrivateRoomUsersChange();
    // The third user has no seat avatar; the singer stands on the stage instead of the seat.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("seat0.destroy", "seat0.load none", "seat1.destroy", "seat1.load male/jacket"));
    EXPECT_EQ(AccountManager::Instance().MySelf3DData(), Her) << "the own entry's outfit is the own record";
}

}  // namespace
}  // namespace Ulvane::Testing
