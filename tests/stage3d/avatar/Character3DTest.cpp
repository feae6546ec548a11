/*
 * Drives Character3D and the AvatarNames rules it dresses by, against fixture assets whose loads
 * are listed and can be held back. A call changes the avatar's record, its built-in children or
 * its animator parameters at once, while loaded parts and state changes need frames, so the tests
 * check the immediate effects, run Step or Steps, then check the rest. The animation tests install
 * a small JSON controller and compare its current state with the integers the avatar writes. Gift
 * and action props depend on both the request and the state being entered, left or signalled by a
 * clip event.
 */
#include "AvatarFixture.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/RenderComponents.h"
#include "stage3d/avatar/AvatarLayers.h"
#include "stage3d/avatar/AvatarNames.h"
#include "stage3d/avatar/Character3DRoom.h"
#include "support/LogGuard.h"

namespace Ulvane {
namespace {

using Testing::AvatarTest;

// Takes short part names by default, so that a test can tell a completed name from the one it
// passed in. Eyebrow, beard and accessories are fixed; tests that need another value change the
// returned struct.
Character3DData Outfit(std::string sex, std::string suit, std::string face = "face1", std::string hair = "hair1") {
    return {.sex = std::move(sex),
            .face = std::move(face),
            .hair = std::move(hair),
            .eyebrow = "eyebrow1",
            .beard = "beard1",
            .accessories = "glasses",
            .suit = std::move(suit)};
}

TEST(AvatarNamesTest, CompletesSuitAndFaceNamesAndPairsHairWithSuits) {
    struct Case {
        const char* sex;
        const char* suit;
        const char* full;
    };
    // A bare suit name gains "_1", a sex digit (1 for male, 0 for female) and a last number that
    // depends on the suit, so male "suit4" becomes "suit4_1_1_2". The match on sex is exact:
    // "Male" gets the digit 0. A name that already has its suffix comes back unchanged.
    for (const auto& [sex, suit, full] : std::vector<Case>{{"male", "suit4", "suit4_1_1_2"},
                                                           {"male", "suit9", "suit9_1_1_1"},
                                                           {"female", "suit2", "suit2_1_0_1"},
                                                           {"female", "suit12", "suit12_1_0_2"},
                                                           {"female", "suit8", "suit8_1_0_3"},
                                                           {"Male", "suit4", "suit4_1_0_2"},
                                                           {"male", "suit44_1_1_1_1", "suit44_1_1_1_1"}}) {
        EXPECT_EQ(AvatarNames::GetModelSuitName(sex, suit), full) << sex << " " << suit;
    }
    // A face gains only two numbers, the sex digit and one that follows the suit: male "face2"
    // with "suit3" gives "face2_1_2". A completed face is kept, and a suit with nothing after its
    // underscore falls back to 1.
    EXPECT_EQ(AvatarNames::GetModelFaceName("male", "face2", "suit3"), "face2_1_2");
    EXPECT_EQ(AvatarNames::GetModelFaceName("female", "face2", "suit1"), "face2_0_1");
    EXPECT_EQ(AvatarNames::GetModelFaceName("female", "face2_1_1", "suit1"), "face2_1_1");
    EXPECT_EQ(AvatarNames::GetModelFaceName("male", "face2", "suit_"), "face2_1_1");
    // Here an existing face suffix is replaced by the last two numbers of the full suit name, so
    // "face3_0_1" with "suit3_1_1_2" becomes "face3_1_2". A suit with too few numbers, such as
    // "suit3_1", leaves the face as it was.
    EXPECT_EQ(AvatarNames::GetFaceBySuit("male", "face3_0_1", "suit3_1_1_2"), "face3_1_2");
    EXPECT_EQ(AvatarNames::GetFaceBySuit("male", "face3_0_1", "suit3_1"), "face3_0_1");
    // The pairing works on both short and full suit names and depends on the sex: suit55 forces
    // "hair10" on a female but leaves a male's "hair1" alone. An empty suit also keeps the
    // requested hair.
    EXPECT_EQ(AvatarNames::GetHairBySuit("suit55_1_0_3", "hair1", "female"), "hair10");
    EXPECT_EQ(AvatarNames::GetHairBySuit("suit60", "hair1", "female"), "hair11");
    EXPECT_EQ(AvatarNames::GetHairBySuit("suit57_1_1_1", "hair1", "male"), "hair8");
    EXPECT_EQ(AvatarNames::GetHairBySuit("suit55_1_0_3", "hair1", "male"), "hair1");
    EXPECT_EQ(AvatarNames::GetHairBySuit("", "hair1", "female"), "hair1");
}

class Character3DTest : public AvatarTest {
protected:
    // The scene object owns the behaviour, so the reference is good only until the avatar is
    // destroyed. Tests that remove the avatar must not touch it after the next frame.
    Character3D& Avatar(const std::string& sex = "male") {
        auto& object = assets->Figure(sex, "avatar");
        return *object.GetBehaviour<Character3D>();
    }
    // Meant for children that must exist, since the result is dereferenced straight after the
    // check. Where a child may rightly be gone, tests call FindChild and handle null themselves.
    static Platform::SceneObject& At(Character3D& avatar, std::string_view path) {
        auto* found = avatar.Object().FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Path from the avatar's root in the male figure; the female figure's skeleton starts at
    // Bip002 instead.
    static constexpr std::string_view MaleHead = "Bip001/Pelvis/Spine/Chest/Neck/Head";
};

TEST_F(Character3DTest, FirstDressingLoadsCompletedPartsAndBindsThemToTheBodysSkeleton) {
    auto& avatar = Avatar();
    avatar.SetModel(Outfit("male", "suit4"));
    // The record holds the completed names as soon as SetModel returns, before either part has
    // loaded.
    EXPECT_EQ(avatar.Model()->suit, "suit4_1_1_2");
    EXPECT_EQ(avatar.Model()->face, "face1_1_2");
    EXPECT_FALSE(avatar.Object().FindChild("suit_placeholder")->ActiveSelf());  // gone at once
    // Destruction is deferred: the placeholder is inactive and marked, yet FindChild still returns
    // it until a frame has run.
    EXPECT_TRUE(avatar.Object().FindChild("suit_placeholder")->IsDestroying());
    EXPECT_EQ(avatar.Face(), nullptr);  // parts never arrive within the call
    // Hair and accessories are children the figure already has, so dressing only switches them on
    // or off and needs no frame.
    EXPECT_TRUE(At(avatar, std::string(MaleHead) + "/Hair/hair1").ActiveSelf());
    EXPECT_FALSE(At(avatar, std::string(MaleHead) + "/Hair/hair2").ActiveSelf());
    EXPECT_TRUE(At(avatar, std::string(MaleHead) + "/Accessories/glasses").ActiveSelf());

    Step();
    // The match is exact and ordered: one request for the suit, then one for the face. A load for
    // hair or accessories, or a repeated one, would fail here.
    EXPECT_THAT(assets->requested, ::testing::ElementsAre("suit:Suit_suit4_1_1_2", "default:Prefabs_face1_1_2"));
    ASSERT_NE(avatar.Suit(), nullptr);
    EXPECT_EQ(avatar.Suit()->Name(), "suit4_1_1_2");
    EXPECT_EQ(avatar.Suit()->Parent(), &avatar.Object());
    EXPECT_EQ(avatar.Suit()->Layer(), AvatarLayers::Player);
    // The suit arrives with a skeleton of its own. Its bones must point at the avatar's nodes of
    // the same name, or the mesh would not follow the body's animation.
    auto* skin = avatar.Suit()->FindChild("body")->GetBehaviour<Platform::SkinnedMeshRenderer>();
    EXPECT_EQ(skin->Bones()[0].Get(), &At(avatar, "Bip001/Pelvis"));
    EXPECT_EQ(skin->Bones()[1].Get(), &At(avatar, MaleHead));
    // The suit's own skeleton is of no use once the bones are bound elsewhere. It may be gone
    // already or still await the end of its deferred destruction, so both are accepted.
    EXPECT_TRUE(avatar.Suit()->FindChild("Bip001") == nullptr || avatar.Suit()->FindChild("Bip001")->IsDestroying());
    EXPECT_EQ(avatar.Face()->Name(), "face1_1_2");

    // A later outfit is only recorded.
    avatar.SetModel(Outfit("male", "suit9", "face3", "hair2"));
    Step();
    // The name stays "suit9" rather than becoming "suit9_1_1_1", which shows that the second call
    // skips completion as well as loading. Changing a dressed avatar goes through UpdateModel.
    EXPECT_EQ(avatar.Model()->suit, "suit9");
    EXPECT_EQ(avatar.Suit()->Name(), "suit4_1_1_2");
    EXPECT_EQ(assets->requested.size(), 2U);
}

TEST_F(Character3DTest, ASuitThatBringsItsHairIsRecordedWithThatHair) {
    auto& avatar = Avatar("female");
    // The outfit asks for "hair1", but a female suit55 is paired with "hair10", and both the
    // record and the visible hair node must follow the pairing.
    avatar.SetModel(Outfit("female", "suit55_1_0_3", "face2"));
    EXPECT_EQ(avatar.Model()->hair, "hair10");
    EXPECT_TRUE(At(avatar, "Bip002/Pelvis/Spine/Chest/Neck/Head/Hair/hair10").ActiveSelf());
}

TEST_F(Character3DTest, AnUnknownPartIsLoggedAndTheWornOneStays) {
    auto& avatar = Avatar();
    avatar.SetModel(Outfit("male", "suit4"));
    Step();
    // The address in the warning shows that this name is requested as given, with no numbers added
    // after its underscore.
    avatar.UpdateModel(ModelType::Face, Outfit("male", "suit4", "nosuchface_"));
    Step();
    EXPECT_THAT(Testing::LoggedSince(Platform::LogLevel::Warning),
                ::testing::Contains(::testing::HasSubstr("\"Prefabs_nosuchface_\" did not load")));
    EXPECT_EQ(avatar.Face()->Name(), "face1_1_2");
    // The record must keep naming the worn face, so a failed load may not leave the requested name
    // behind.
    EXPECT_EQ(avatar.Model()->face, "face1_1_2");
}

TEST_F(Character3DTest, APartWhoseModelIsCorruptIsLoggedAndTheAvatarGoesOn) {
    // Indices past the end of their buffer, in a file that is otherwise well formed enough to read.
    const std::string corrupt =
        R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 7}]}], "accessors": [{"count": 3, "componentType": 5126, "type": "VEC3"}]})";
    // The reader ignores the address and returns the same bad bytes for whatever model is asked
    // for.
    auto models = std::make_shared<Platform::ModelLibrary>(
        [corrupt](std::string_view) { return std::vector<std::uint8_t>(corrupt.begin(), corrupt.end()); });
    // Registration comes before the avatar is created, so that the components made from here on
    // use this library.
    Platform::RenderComponents::Register(engine->Components(), models);
    auto& avatar = Avatar();
    Testing::ExpectErrorLog("Models_broken");
    // The suffix is already complete, so the suit's name is kept and its last two numbers also
    // give the face "face1_1_1".
    avatar.SetModel(Outfit("male", "broken_1_1_1"));
    Steps(2);
    // The damage is confined to the mesh: the suit's object is still attached under its name, and
    // the face load is not held up by it.
    ASSERT_NE(avatar.Suit(), nullptr);
    EXPECT_EQ(avatar.Suit()->Name(), "broken_1_1_1");
    ASSERT_NE(avatar.Face(), nullptr);
    EXPECT_EQ(avatar.Face()->Name(), "face1_1_1");
    EXPECT_TRUE(avatar.Object().ActiveSelf());
}

TEST_F(Character3DTest, TheLatestRequestOfAPartWinsWhicheverArrivesLast) {
    auto& avatar = Avatar();
    // The gate holds back the first suit, so the second request arrives first and the older one
    // turns up last.
    assets->Gate("Suit_suit4_1_1_2");
    avatar.SetModel(Outfit("male", "suit4"));
    avatar.UpdateModel(ModelType::Suit, Outfit("male", "suit9_1_1_1", "face1_1_2"));
    Step();
    EXPECT_EQ(avatar.Suit()->Name(), "suit9_1_1_1");
    assets->Open("Suit_suit4_1_1_2");
    Step();
    // The late "suit4_1_1_2" belongs to an overtaken request and must be dropped. Were arrival
    // order to decide, it would replace the newer suit here.
    EXPECT_EQ(avatar.Suit()->Name(), "suit9_1_1_1");
    EXPECT_EQ(avatar.Model()->suit, "suit9_1_1_1");
}

TEST_F(Character3DTest, APartArrivingAfterTheAvatarWentIsDroppedAndLogged) {
    auto& avatar = Avatar();
    avatar.SetModel(Outfit("male", "suit4"));
    // An empty outfit removes the avatar while its suit and face are still loading, since no frame
    // has run after the request.
    avatar.SetModel(std::nullopt);
    EXPECT_TRUE(avatar.Object().IsDestroying());
    Step();
    // No root object may remain: neither the avatar nor a part that was instantiated with no
    // parent to go to.
    EXPECT_TRUE(engine->ActiveScene().RootObjects().empty());
    EXPECT_THAT(Testing::LoggedSince(Platform::LogLevel::Warning), ::testing::Contains("对象加载异常"));
}

TEST_F(Character3DTest, BeardAndEyebrowChangeTheFacesMaterials) {
    auto& avatar = Avatar();
    avatar.SetModel(Outfit("male", "suit4"));
    Step();
    auto& head = *avatar.Face()->FindChild("head")->GetBehaviour<Platform::MeshRenderer>();
    const auto first = head.Materials().front();
    // Suit, face and hair are empty here, so the update has to work from the beard name alone.
    avatar.UpdateModel(ModelType::Beard, Outfit("male", "", "", ""));
    // The beard is added as a second material behind the skin, which must keep its place at index
    // 0.
    ASSERT_EQ(head.Materials().size(), 2U);
    EXPECT_EQ(head.Materials()[0], first);
    EXPECT_EQ(head.Materials()[1], assets->Material("Materials_beard1"));
    auto& brow = *avatar.Face()->FindChild("head/eyebrow")->GetBehaviour<Platform::MeshRenderer>();
    auto outfit = Outfit("male", "");
    // A material that does not exist must leave the eyebrow's current one in place rather than put
    // null in its slot.
    outfit.eyebrow = "missing";
    avatar.UpdateModel(ModelType::Eyebrow, outfit);
    EXPECT_NE(brow.Materials()[0], nullptr);
    EXPECT_EQ(brow.Materials().size(), 1U);
    avatar.UpdateModel(ModelType::Eyebrow, Outfit("male", ""));
    // Unlike the beard, an eyebrow replaces the material at index 0.
    EXPECT_EQ(brow.Materials()[0], assets->Material("Materials_eyebrow1"));
}

TEST_F(Character3DTest, PropsGoToTheirHoldersAndPlaces) {
    auto& avatar = Avatar();
    const auto head = std::string(MaleHead);
    const auto left = std::string("Bip001/Pelvis/Spine/Chest/L_UpperArm/L_Forearm/L_Hand/LeftHandProps");
    const auto right = std::string("Bip001/Pelvis/Spine/Chest/R_UpperArm/R_Forearm/R_Hand/RightHandProps");
    // Each prop is a child of a holder node, and both must be active for it to be seen, so the
    // holder and the prop are checked separately.
    avatar.ShowLeftProp(Prop3DData{.name = "yingguangbang_01"});
    EXPECT_TRUE(At(avatar, left).ActiveSelf());
    EXPECT_TRUE(At(avatar, left + "/yingguangbang_01").ActiveSelf());
    avatar.HideProps();
    avatar.ShowMicrophone();
    // HideProps switched off the left holder, and showing the microphone brings back only the
    // right one.
    EXPECT_FALSE(At(avatar, left).ActiveSelf());
    EXPECT_TRUE(At(avatar, right).ActiveSelf());
    EXPECT_TRUE(At(avatar, right + "/huatong_01").ActiveSelf());
    EXPECT_FALSE(At(avatar, right + "/jiubei_1").ActiveSelf());

    // This prop has no place in the right hand, so the request leaves the microphone as it is.
    avatar.ShowRightProp(Prop3DData{.name = "lingdaijia_01"});
    EXPECT_TRUE(At(avatar, right + "/huatong_01").ActiveSelf());
    // The same name given as a left prop goes to the neck rather than the hand: the name, not just
    // the call, picks the holder.
    avatar.ShowLeftProp(Prop3DData{.name = "lingdaijia_01"});
    EXPECT_TRUE(At(avatar, "Bip001/Pelvis/Spine/Chest/NeckProps/lingdai_01/lingdaijia_01").ActiveSelf());
    avatar.ShowLeftProp(Prop3DData{.name = "huangguan_02"});
    EXPECT_TRUE(At(avatar, head + "/HeadProps/huangguan_02").ActiveSelf());
    // The crown also switches on a hair node of its own below the head's props.
    EXPECT_TRUE(At(avatar, head + "/HeadProps/hair5").ActiveSelf());

    // Materials go on the shown prop only when every one of them exists.
    avatar.ShowRightProp(Prop3DData{.name = "cake", .materials = List<std::string>{"icing", "missing"}});
    auto& cake = At(avatar, right + "/cake");
    // One of the two materials is missing, yet the cake itself must still appear and take the
    // microphone's place in the same hand.
    EXPECT_TRUE(cake.ActiveSelf());
    EXPECT_FALSE(At(avatar, right + "/huatong_01").ActiveSelf());
}

// Lets a test pick the room type, even between two calls, and records the furniture names the
// avatar hands over.
class RecordingRoom : public Character3DRoom {
public:
    int type = 0;
    std::vector<std::string> furniture;
    int RoomType() const override { return type; }
    void ShowFurniture(const std::string& name) override { furniture.push_back(name); }
    void EnterAnimEnd() override {}
};

// States of one second a pass: singing ones by "singing_state", a send, an action. The entry
// state has no tag, so that a request made before the animator started is not taken for it.
const std::string AvatarController = R"({
  "parameters": [{"name": "singing_state", "type": "int"}, {"name": "state", "type": "int"},
                 {"name": "action_state", "type": "int"}, {"name": "idle_state", "type": "int"},
                 {"name": "idle_type", "type": "int"}, {"name": "gift_state", "type": "int"},
                 {"name": "gift_model_blend", "type": "float"}],
  "states": [
    {"name": "entry"},
    {"name": "sing_idle", "tag": "singing", "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "greeting", "tag": "singing", "loop": false, "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "farewell", "tag": "singing", "loop": false, "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "sing_1", "tag": "singing", "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "sing_2", "tag": "singing", "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "sing_3", "tag": "singing", "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "sing_4", "tag": "singing", "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "gift_send", "tag": "send_gift", "loop": false, "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "gift_recv", "tag": "recv_gift", "loop": false, "behaviours": ["Character3DStateMachineBehaviour"]},
    {"name": "wave", "tag": "action", "loop": false, "behaviours": ["Character3DStateMachineBehaviour"]}],
  "transitions": [
    {"anyState": true, "to": "sing_idle", "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 0}, {"parameter": "state", "mode": "equals", "value": 0}, {"parameter": "action_state", "mode": "equals", "value": 0}, {"parameter": "gift_state", "mode": "equals", "value": 0}]},
    {"anyState": true, "to": "greeting", "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 1}]},
    {"anyState": true, "to": "farewell", "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 2}]},
    {"anyState": true, "to": "sing_1", "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 3}]},
    {"anyState": true, "to": "sing_2", "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 4}]},
    {"anyState": true, "to": "sing_3", "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 5}]},
    {"anyState": true, "to": "sing_4", "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 6}]},
    {"anyState": true, "to": "gift_send", "conditions": [{"parameter": "state", "mode": "equals", "value": 15}]},
    {"anyState": true, "to": "gift_send", "conditions": [{"parameter": "state", "mode": "equals", "value": 16}]},
    {"anyState": true, "to": "gift_recv", "conditions": [{"parameter": "gift_state", "mode": "equals", "value": 14}]},
    {"anyState": true, "to": "wave", "conditions": [{"parameter": "action_state", "mode": "equals", "value": 3}]}]
})";

class Character3DAnimationTest : public Character3DTest {
protected:
    // No frame has run yet, so the animator is still in "entry". "sing_idle" is reached only when
    // singing_state, state, action_state and gift_state are all 0, so a test that ends there also
    // proves that the avatar reset its request.
    Character3D& Animated() {
        auto& avatar = Avatar();
        avatar.Animator()->SetController(Controller(AvatarController));
        return avatar;
    }
    // Needs a controller to be set, because the current state is dereferenced unchecked.
    static std::string StateOf(const Character3D& avatar) { return avatar.Animator()->GetCurrentState()->name; }
};

TEST_F(Character3DAnimationTest, SingingMovesFromOneRandomStateToADifferentOneAfterEachPass) {
    auto& avatar = Animated();
    avatar.Sing();
    Steps(2);
    EXPECT_EQ(StateOf(avatar), "sing_1");
    // Each state plays one full pass (30 frames) before the next, different one starts.
    std::vector<std::pair<std::string, int>> runs{{"sing_1", 1}};
    // With 30 to 33 frames a state, 170 frames are enough for five runs even at the slowest pace
    // (5 times 33 is 165).
    for (int frame = 0; frame < 170; ++frame) {
        Step();
        const auto state = StateOf(avatar);
        if (state == runs.back().first) {
            ++runs.back().second;
        } else {
            runs.emplace_back(state, 1);
        }
    }
    ASSERT_GE(runs.size(), 5U);
    // The last run is left out because the loop may cut it short. Picking the same state twice
    // would merge two passes into one run of about 60 frames and break the upper bound, so that
    // bound also proves that neighbours differ.
    for (std::size_t index = 0; index + 1 < runs.size(); ++index) {
        EXPECT_THAT(runs[index].first, ::testing::StartsWith("sing_"));
        EXPECT_GE(runs[index].second, 30) << runs[index].first << " at " << index;
        EXPECT_LE(runs[index].second, 33) << runs[index].first;
    }
}

TEST_F(Character3DAnimationTest, APrivateRoomOffsetsSingingStatesBy100) {
    RecordingRoom room;
    room.type = 3;
    Character3DRoom::Install(&room);
    auto& avatar = Animated();
    avatar.Sing();
    // The first singing state has the value 3, so room type 3 makes it 103, and idle, normally 0,
    // becomes 100 below.
    EXPECT_EQ(avatar.Animator()->GetInteger("singing_state"), 103);
    avatar.SingIdle();
    EXPECT_EQ(avatar.Animator()->GetInteger("singing_state"), 100);
    // The type changes after the room was installed, so the avatar must ask for it on each call
    // rather than remember it.
    room.type = 5;
    avatar.Sing();
    EXPECT_EQ(avatar.Animator()->GetInteger("singing_state"), 3);
}

TEST_F(Character3DAnimationTest, GreetingReturnsToIdleAndFarewellRemovesTheAvatar) {
    auto& avatar = Animated();
    avatar.Greeting();
    // The greeting lasts 30 frames; the extra three leave time to enter it and to come back.
    Steps(33);
    EXPECT_EQ(StateOf(avatar), "sing_idle");
    // Taken beforehand because the avatar is gone after the farewell, and only this reference can
    // still be tested then.
    const auto ref = avatar.Object().GetRef();
    avatar.Farewell();
    Steps(33);
    EXPECT_FALSE(ref);
}

TEST_F(Character3DAnimationTest, AGiftSendCompletesOnceAtItsEndOrWhenTheAvatarGoes) {
    auto& avatar = Animated();
    int completed = 0;
    // 15 is written to the "state" parameter, for which the controller has a transition to
    // "gift_send".
    avatar.SendGift(Prop3DData{.name = "cake"}, 15, [&] { ++completed; });
    Steps(2);
    EXPECT_EQ(StateOf(avatar), "gift_send");
    EXPECT_TRUE(avatar.Object()
                    .FindChild("Bip001/Pelvis/Spine/Chest/R_UpperArm/R_Forearm/R_Hand/RightHandProps/cake")
                    ->ActiveSelf());
    // Runs well past the 30-frame clip, so a completion that fired again after the state ended
    // would be counted.
    Steps(40);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(avatar.Animator()->GetInteger("state"), 0);

    avatar.SendGift(Prop3DData{.name = "cake"}, 15, [&] { ++completed; });
    avatar.SetModel(std::nullopt);
    // Removing the avatar completes the pending send within the call, so its caller is not left
    // waiting. The later Step shows that the actual destruction does not complete it again.
    EXPECT_EQ(completed, 2);
    Step();
    EXPECT_EQ(completed, 2);
}

TEST_F(Character3DAnimationTest, AGiftSendShowsTheBoxAtOnceAndTheGiftAtItsClipsEvents) {
    RecordingRoom room;
    Character3DRoom::Install(&room);
    auto& avatar = Animated();
    const auto hands = std::string("Bip001/Pelvis/Spine/Chest/");
    const auto left = hands + "L_UpperArm/L_Forearm/L_Hand/LeftHandProps";
    const auto right = hands + "R_UpperArm/R_Forearm/R_Hand/RightHandProps";
    int first = 0;
    // The gift goes in the right hand, the place prop in the left, and the pick prop stays hidden
    // until its event.
    avatar.SendGift(Prop3DData{.name = "cake", .pick = "jiubei_1", .place = "shoushihe_01"}, 16, [&] { ++first; });
    EXPECT_TRUE(At(avatar, left).ActiveSelf());
    EXPECT_TRUE(At(avatar, left + "/shoushihe_01").ActiveSelf());
    EXPECT_FALSE(At(avatar, right).ActiveSelf());  // the gift waits for its state

    Steps(2);
    ASSERT_EQ(StateOf(avatar), "gift_send");
    EXPECT_TRUE(At(avatar, right).ActiveSelf());
    EXPECT_TRUE(At(avatar, right + "/cake").ActiveSelf());
    // The clips' events are called by hand, in the order pick, place, send, as the test
    // controller's states have none.
    avatar.OnGiftPick();
    EXPECT_TRUE(At(avatar, right + "/jiubei_1").ActiveSelf());
    // Picking takes the item out of the box: it appears in the right hand while the box's own
    // content is hidden.
    EXPECT_FALSE(At(avatar, left + "/shoushihe_01/lingdaijia_01").ActiveSelf());
    avatar.OnGiftPlace();
    EXPECT_FALSE(At(avatar, left + "/shoushihe_01").ActiveSelf());
    // The box leaves the hand and its name goes to the room, which then shows it as furniture.
    EXPECT_THAT(room.furniture, ::testing::ElementsAre("shoushihe_01"));
    avatar.OnGiftSend();
    EXPECT_FALSE(At(avatar, right).ActiveSelf());

    // A second send before the first one's state ended takes the first one's completion away.
    int second = 0;
    avatar.SendGift(Prop3DData{.name = "cake"}, 15, [&] { ++second; });
    Steps(40);
    avatar.SetModel(std::nullopt);
    // The replaced completion is never called, neither when the state ends nor when the avatar
    // goes.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Character3DRoom::Install(nullptr);
}

TEST_F(Character3DAnimationTest, AGiftReceiptEmptiesTheLeftHandUntilItsEventShowsTheGift) {
    auto& avatar = Animated();
    const auto left = std::string("Bip001/Pelvis/Spine/Chest/L_UpperArm/L_Forearm/L_Hand/LeftHandProps");
    avatar.ShowLeftProp(Prop3DData{.name = "yingguangbang_01"});
    avatar.ReceiveGift(Prop3DData{.name = "shoushihe_01"}, 14);
    // The necktie node is switched on by the call itself, before the animator has entered the
    // receiving state.
    EXPECT_TRUE(At(avatar, "Bip001/Pelvis/Spine/Chest/NeckProps/lingdai_01").ActiveSelf());
    Steps(2);
    ASSERT_EQ(StateOf(avatar), "gift_recv");
    // Entering the state clears the earlier prop from the left hand, which stays empty until the
    // clip's event.
    EXPECT_FALSE(At(avatar, left).ActiveSelf());
    avatar.OnGiftReceive();
    EXPECT_TRUE(At(avatar, left).ActiveSelf());
    EXPECT_TRUE(At(avatar, left + "/shoushihe_01").ActiveSelf());
    EXPECT_FALSE(At(avatar, left + "/yingguangbang_01").ActiveSelf());
    Steps(35);
    // The parameter must fall back to 0 when the clip ends, or "gift_recv" would be entered again
    // and idle never reached.
    EXPECT_EQ(avatar.Animator()->GetInteger("gift_state"), 0);
    EXPECT_EQ(StateOf(avatar), "sing_idle");

    // The controller has no transition for 17, so the microphone must come from the call alone.
    avatar.ReceiveGift(Prop3DData{.name = "cake"}, 17);
    EXPECT_TRUE(
        At(avatar, "Bip001/Pelvis/Spine/Chest/R_UpperArm/R_Forearm/R_Hand/RightHandProps/huatong_01").ActiveSelf());
}

TEST_F(Character3DAnimationTest, AnActionShowsItsPropsOnlyInItsOwnStateAndALikeActionClearsUp) {
    auto& avatar = Animated();
    const auto left = std::string("Bip001/Pelvis/Spine/Chest/L_UpperArm/L_Forearm/L_Hand/LeftHandProps");
    // The name is the state in which the props may show, while the fixed value 3 is what sends the
    // controller to "wave". Changing only the name makes the two disagree.
    const auto wave = [](std::string name) {
        return std::make_shared<ActionAnimationData>(
            Action3DData{
                .id = 1, .state = 3, .name = std::move(name), .left_prop = Prop3DData{.name = "yingguangbang_01"}},
            true);
    };
    avatar.ActionManager().StartAnimation(wave("wave"));
    Steps(2);
    EXPECT_TRUE(avatar.Object().FindChild(left + "/yingguangbang_01")->ActiveSelf());
    Steps(35);
    EXPECT_EQ(avatar.Animator()->GetInteger("action_state"), 0);
    EXPECT_EQ(avatar.Animator()->GetInteger("idle_state"), 0);
    // The end of the state hides the whole left holder, not just the prop.
    EXPECT_FALSE(avatar.Object().FindChild(left)->ActiveSelf());
    EXPECT_EQ(StateOf(avatar), "sing_idle");

    // The controller plays "wave" for this value, which is not the state the request names.
    avatar.ActionManager().StartAnimation(wave("clap"));
    Steps(40);
    EXPECT_EQ(StateOf(avatar), "wave");
    EXPECT_FALSE(avatar.Object().FindChild(left)->ActiveSelf());
    // The pass of "wave" is over by now, but it does not count as the end of "clap", so the value
    // is not reset and the controller remains in "wave".
    EXPECT_EQ(avatar.Animator()->GetInteger("action_state"), 3);
}

TEST_F(Character3DAnimationTest, PrivateRoomIdleTypesHoldAGlassForSomeVariants) {
    auto& avatar = Animated();
    const auto glass = std::string("Bip001/Pelvis/Spine/Chest/R_UpperArm/R_Forearm/R_Hand/RightHandProps/jiubei_1");
    // The variant without a glass comes first, so the check after 5 sees the glass go from hidden
    // to shown.
    avatar.PrivateRoomIdleType(6);
    EXPECT_EQ(avatar.Animator()->GetInteger("idle_type"), 6);
    EXPECT_FALSE(avatar.Object().FindChild(glass)->ActiveSelf());
    avatar.PrivateRoomIdleType(5);
    EXPECT_EQ(avatar.Animator()->GetInteger("idle_type"), 5);
    EXPECT_TRUE(avatar.Object().FindChild(glass)->ActiveSelf());
}

}  // namespace
}  // namespace Ulvane
