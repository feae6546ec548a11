// The garden's screens in the running module at 720 × 1560, over the sandbox: the main screen of
// the own garden and of a visit, the seed list, the field and dog purchases, the log and the
// ranking with their paging, the dialogs, failures and closing mid-request.
#include "support/LogGuard.h"
#include "support/app/HeadlessApp.h"

#include "desktop/ScreenProbe.h"
#include "garden/GardenBlock.h"
#include "garden/GardenSceneManager.h"
#include "garden/screens/ChoiceDogListAdapter.h"
#include "garden/screens/ChoiceFlowerListAdapter.h"
#include "garden/screens/GardenMyfriendsItemView.h"
#include "garden/screens/GardenViewController.h"
#include "garden/screens/LogListAdapter.h"
#include "garden/screens/MyfriendsListAdapter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Canvas.h"
#include "sandbox/SandboxServer.h"
#include "ui/Window.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Ulvane::Testing {
namespace {

// Starts a fresh headless app in the own garden for each test and gives the tests short ways to
// tap, read and wait. Views are found by name among those visible, so a count of 0 means hidden or
// closed. Balances changed through the scene are local; the sandbox keeps its own until a refresh
// brings them back.
class GardenScreensTest : public ::testing::Test {
protected:
    // The sample accounts 1 (500 diamonds, fields 1 and 2 open, 3 free to unlock), 2 and 3 (whose dog patrols).
    static constexpr int Own = 10001, Friend = 10002, Guarded = 10003;

    // The user is the sample account's number, 1, while the garden ids used below are 10001 and
    // up. The scene pointer is tested before its state, because it is null until the scene has
    // been built.
    void SetUp() override {
        app = std::make_unique<HeadlessApp>(
            HeadlessAppSettings{.user = 1, .scene = "garden", .width = 360, .height = 780});
        ASSERT_TRUE(app->WaitUntil([&] { return Scene() != nullptr && Scene()->State().has_value(); }, 60));
        // The camera's flight and the tips that follow the build.
        app->Step(90);
    }
    void TearDown() override { app->Close(); }

    static GardenSceneManager* Scene() { return GardenSceneManager::Instane; }
    // Walks all windows, because dialogs and sheets may have windows of their own. The cast gives
    // null for any other root controller, and the result is null when no window holds the main
    // screen.
    std::shared_ptr<GardenViewController> MainScreen() {
        for (auto* window : app->Engine().FindBehaviours<Window>()) {
            if (auto screen = std::dynamic_pointer_cast<GardenViewController>(window->RootViewController())) {
                return screen;
            }
        }
        return nullptr;
    }
    // Sends an operation the way the scene's own objects do: data is a field id or 0, and
    // operation picks what happens. In these tests 1 opens the field purchase, 2 the dog list, 3
    // refreshes and 5 opens the seed list.
    void Ask(int data, int operation) {
        Scene()->GardenOperationAction.Tell(data, operation);
        app->Step(12);  // the slide
    }
    // Keeps the order in which the screen reports the views, so an index counts visible views of
    // that name and not list rows.
    std::vector<ScreenProbe::Shown> Visible(std::string_view name) {
        std::vector<ScreenProbe::Shown> found;
        for (auto& shown : app->Screen().Visible()) {
            if (shown.name == name) {
                found.push_back(std::move(shown));
            }
        }
        return found;
    }
    int Count(std::string_view name) { return static_cast<int>(Visible(name).size()); }
    bool Shows(std::string_view name, double seconds = 10) {
        return app->WaitUntil([&] { return Count(name) > 0; }, seconds);
    }
    // Gives "(none)" when there are too few matches, so a missing label fails a comparison instead
    // of reading out of range. A negative index turns into a huge unsigned value and ends the same
    // way.
    std::string Text(std::string_view name, int index = 0) {
        const auto found = Visible(name);
        return static_cast<std::size_t>(index) < found.size() ? found[static_cast<std::size_t>(index)].text : "(none)";
    }
    // Returns the tap's error text, which is empty on success; callers therefore compare it with
    // "". The two steps let the tap take effect before the next look at the screen.
    std::string Tap(std::string_view name, int index = 0) {
        auto error = app->Tap(name, index);
        app->Step(2);
        return error;
    }
    // Arms the sandbox to disturb the next POST to the path, so it must be called before the
    // action under test. The seconds are sent only when positive, as "fail" needs none and "stall"
    // does.
    void Fault(const std::string& path, const std::string& action, double seconds = 0) {
        httplib::Client client("127.0.0.1", app->Server().Port());
        nlohmann::json fault{{"path", path}, {"method", "POST"}, {"nth", 1}, {"action", action}};
        if (seconds > 0) {
            fault["seconds"] = seconds;
        }
        ASSERT_TRUE(client.Post("/sandbox/fault", fault.dump(), "application/json"));
    }
    // The loading overlays in the scene.
    int Overlays() {
        int count = 0;
        for (auto* object : app->Engine().ActiveScene().RootObjects()) {
            // An overlay being destroyed can still be among the root objects, so it is left out of
            // the count.
            count += object->Name() == "loadingCanvas" && !object->IsDestroying() ? 1 : 0;
        }
        return count;
    }
    // Needs a loaded state, since it reads the optional without testing it. Look the field up
    // again after a request instead of keeping the pointer, because a refresh replaces the state.
    const FlowerFields* Field(int id) {
        for (const auto& field : Scene()->State()->flower_fields) {
            if (field.id == id) {
                return &field;
            }
        }
        return nullptr;
    }
    // Visits `userId` and waits for that garden's state.
    bool Visit(int userId) {
        Scene()->SwitchGarden(userId);
        // Switching also ends when a visit fails, and then there is no state. Checking the state
        // and its garden id as well makes a failed visit return false.
        return app->WaitUntil(
            [&] { return !Scene()->IsSwitching() && Scene()->State() && Scene()->State()->garden_user_id == userId; },
            20);
    }
    // Lets a second pass so that animations settle, then paints. The size is checked on every run;
    // a picture is written only when ULVANE_SHOTS names a folder.
    void Shot(const std::string& name) {
        app->Pass(1.0);
        const auto& frame = app->Paint();
        EXPECT_EQ(frame.Width(), 720);
        EXPECT_EQ(frame.Height(), 1560);
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(frame.WritePng(std::filesystem::path(folder) / (name + ".png")));
        }
    }

    std::unique_ptr<HeadlessApp> app;
};

// An absent count leaves its place empty but keeps the "/7", which sets it apart from a real 0.
TEST(GardenMainScreenTextTest, TheSowingStreakLeavesAnAbsentCountOut) {
    EXPECT_EQ(GardenViewController::ActiveDaysText(7), "连续种花(7/7)");
    EXPECT_EQ(GardenViewController::ActiveDaysText(0), "连续种花(0/7)");
    EXPECT_EQ(GardenViewController::ActiveDaysText(std::nullopt), "连续种花(/7)");
}

TEST_F(GardenScreensTest, TheOwnGardenShowsItsBalancesAndBackClosesTheModule) {
    ASSERT_TRUE(Shows("diamond_count"));
    EXPECT_EQ(Text("diamond_count"), std::to_string(Scene()->DiamondCount()));
    EXPECT_EQ(Text("diamond_count"), "500");
    EXPECT_EQ(Text("flower_count"), std::to_string(Scene()->FlowerCount()));
    EXPECT_EQ(Count("owner"), 1);
    EXPECT_EQ(Count("other"), 0);
    EXPECT_EQ(Count("stealflowers"), 1);
    Shot("garden_main");
    // A harvest adds to the label through the scene's balance.
    Scene()->AddFlowerCount(6);
    app->Step();
    EXPECT_EQ(Text("flower_count"), std::to_string(Scene()->FlowerCount()));
    // In the own garden the back button asks the app to close; during a visit the same button
    // leads home.
    ASSERT_EQ(Tap("backgarden"), "");
    EXPECT_TRUE(app->WaitUntil([&] { return app->CloseAsked(); }, 5));
}

TEST_F(GardenScreensTest, TheSeedListSowsAFreeFlowerAndRefusesWhatTheBalanceCannotPay) {
    // Field 3 is free to unlock, and then empty.
    ASSERT_NE(Field(3), nullptr);
    ASSERT_FALSE(Field(3)->unlock);
    Scene()->UnlockFieldRequest(*Field(3));
    // The unlock is answered later. Only the empty "space" model shows that the field is open and
    // unsown, and thus ready for the seed list.
    ASSERT_TRUE(app->WaitUntil(
        [&] {
            return Scene()->Block(3)->SpaceModel() != nullptr && Scene()->Block(3)->SpaceModel()->Name() == "space";
        },
        10));
    Ask(3, 5);
    ASSERT_TRUE(Shows("buy_button"));
    ASSERT_EQ(Count("title_label"), 3);
    EXPECT_EQ(Text("title_label", 0), "玫瑰");
    // Exactly one of price and free mark per row.
    EXPECT_EQ(Count("free"), 1);
    EXPECT_EQ(Count("cost"), 2);
    // Index 0 is the first visible price, not the first row: the rose in row 0 is free and hides
    // its price, so this 10 belongs to row 1.
    EXPECT_EQ(Text("diamondnumber", 0), "10");
    Shot("garden_seeds");
    // With no diamonds a priced seed is refused and the list stays; the free one still sows.
    Scene()->AddDiamondCount(-Scene()->DiamondCount());
    ASSERT_EQ(Tap("buy_button", 2), "");
    EXPECT_TRUE(app->WaitForText("钻石不够！", 3));
    EXPECT_EQ(Count("flower_list_view"), 1);
    ASSERT_EQ(Tap("buy_button", 0), "");
    app->Step(15);
    EXPECT_EQ(Count("flower_list_view"), 0);
    // The sowing asks for a refresh, which stores field 3 as sown.
    ASSERT_TRUE(app->WaitUntil([&] { return Field(3) != nullptr && Field(3)->grow_info.type == 1; }, 10));
    EXPECT_NE(Scene()->Block(3)->LoadModel(), nullptr);
    EXPECT_EQ(Text("diamond_count"), "500") << "the refresh brings the back end's balance";
    EXPECT_EQ(Text("growflowerdesc"), "连续种花(7/7)");

    // The sowing made seven days in a row: the withdrawal is offered over the screen.
    ASSERT_TRUE(Shows("sure_button"));
    ASSERT_EQ(Tap("sure_button"), "");
    // Gives the withdrawal dialog time to go, since it would otherwise lie over the seed list
    // opened next.
    app->Step(60);

    // Topping up from the seed list closes it and opens the diamond purchase sheet.
    Ask(3, 5);
    ASSERT_EQ(Tap("recharge_label"), "");
    app->Step(15);
    EXPECT_EQ(Count("flower_list_view"), 0);
    EXPECT_TRUE(Shows("wx_pay_container"));
    Shot("garden_diamonds");
}

TEST_F(GardenScreensTest, BuyingAFieldShowsItsPriceAndSpendsIt) {
    Ask(8, 1);
    ASSERT_TRUE(Shows("ok_button"));
    EXPECT_EQ(Text("tips"), "购买第2块上田");
    EXPECT_EQ(Text("diamondnumber"), "90");
    EXPECT_EQ(Text("tipscontent"), "90钻购买一年的使用权");
    EXPECT_EQ(Text("diamond_amount_label"), "500");
    Shot("garden_buy_field");
    ASSERT_EQ(Tap("ok_button"), "");
    // The price of 90 comes off the 500 once the back end has agreed.
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->DiamondCount() == 410; }, 10));
    EXPECT_EQ(Text("diamond_count"), "410");
    app->Step(15);
    EXPECT_EQ(Count("ok_button"), 0);
    EXPECT_TRUE(app->WaitUntil([&] { return Scene()->Block(8)->SpaceModel() != nullptr; }, 5));

    // Too dear: the sheet says so and closes, nothing is sent.
    Scene()->AddDiamondCount(-400);
    Ask(9, 1);
    ASSERT_EQ(Tap("ok_button"), "");
    EXPECT_TRUE(app->WaitForText("钻石不够！", 3));
    app->Step(15);
    EXPECT_EQ(Count("ok_button"), 0);
    EXPECT_EQ(Scene()->DiamondCount(), 10);
}

TEST_F(GardenScreensTest, ADogIsBoughtThenSentOnPatrol) {
    // The dog list belongs to no field, so the data is 0. Neither dog is owned yet, and both rows
    // offer the purchase.
    Ask(0, 2);
    ASSERT_TRUE(Shows("dog_list_view"));
    ASSERT_EQ(Count("title_label"), 2);
    EXPECT_EQ(Count("buy_button"), 2);
    EXPECT_EQ(Count("havebought_button") + Count("onpatrol_button"), 0);
    Shot("garden_dogs");
    ASSERT_EQ(Tap("buy_button", 0), "");
    // Choosing a dog closes the list and opens the purchase sheet, so the slide has to finish
    // before the sheet is read.
    app->Step(15);
    ASSERT_TRUE(Shows("ok_button"));
    EXPECT_EQ(Text("diamondnumber"), "100");
    EXPECT_EQ(Scene()->BuyPetData.garden_user_id, Own);
    Shot("garden_buy_dog");
    ASSERT_EQ(Tap("ok_button"), "");
    // The reload brings the back end's balance and the owned dog.
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->DiamondCount() == 400; }, 10));
    app->Step(15);
    Ask(0, 2);
    ASSERT_TRUE(Shows("havebought_button"));
    // The button of an owned dog sends it on patrol, and the dog's object appears in the scene
    // only after the back end has answered.
    ASSERT_EQ(Tap("havebought_button"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return Scene()->Pet(1) != nullptr; }, 10));
    EXPECT_EQ(Scene()->TipCount(0), 0U) << "the dog house's tip goes with a dog on patrol";
    app->Step(15);
    Ask(0, 2);
    ASSERT_TRUE(Shows("onpatrol_button"));
    EXPECT_EQ(Count("havebought_button"), 0);
}

TEST_F(GardenScreensTest, TheRankingVisitsAFriendAndBackReturnsHome) {
    ASSERT_EQ(Tap("stealflowers"), "");
    ASSERT_TRUE(Shows("go_button"));
    const auto rows = Count("go_button");
    ASSERT_GE(rows, 2);
    EXPECT_EQ(Count("rank1"), 1);
    EXPECT_NE(Text("stealnumber").find("已偷取"), std::string::npos);
    Shot("garden_ranking");
    // Each friend shows their own picture: the plain circle behind would be the same on every row.
    const auto pictures = Visible("icon_image_view");
    ASSERT_GE(pictures.size(), 3U);
    const auto& frame = app->Paint();
    // View rectangles are in layout units and the frame in pixels: 720 / 360 gives 2.
    const auto scale = static_cast<float>(frame.Width()) / 360.0F;
    std::set<std::uint32_t> colours;
    for (std::size_t row = 0; row < 3; ++row) {
        const auto& rect = pictures[row].rect;
        // Samples near the left edge at mid-height. For a picture at x 20 and 40 wide this is (20
        // + 40 * 0.15) * 2 = pixel column 52.
        const auto x = static_cast<int>((rect.x + rect.width * 0.15F) * scale);
        const auto y = static_cast<int>((rect.y + rect.height * 0.5F) * scale);
        // Pixels are stored row by row, hence y * width + x. The set drops repeats, so three
        // entries mean three different colours.
        colours.insert(frame.Pixels()[static_cast<std::size_t>(y * frame.Width() + x)]);
    }
    EXPECT_EQ(colours.size(), 3U) << "the rows show the friends' pictures";
    // The first row whose friend is somebody else.
    int row = 0;
    for (; row < rows; ++row) {
        ASSERT_EQ(Tap("go_button", row), "");
        // Tapping the user's own row starts no switch and leaves the list open, so the loop goes
        // on to the next row; the first tap that starts one ends it.
        if (Scene()->IsSwitching()) {
            break;
        }
    }
    ASSERT_TRUE(app->WaitUntil([&] { return !Scene()->IsSwitching() && Scene()->State().has_value(); }, 20));
    EXPECT_FALSE(Scene()->IsOwnGarden());
    ASSERT_TRUE(Shows("other"));
    EXPECT_NE(Text("othername"), "");
    EXPECT_EQ(Text("diamond_count"), "500") << "the visitor's own balance";
    EXPECT_EQ(Count("go_button"), 0) << "the sheet closed";
    EXPECT_EQ(Count("loading"), 0);
    Shot("garden_visit");
    ASSERT_EQ(Tap("backgarden"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return !Scene()->IsSwitching() && Scene()->State().has_value(); }, 20));
    EXPECT_TRUE(Scene()->IsOwnGarden());
    EXPECT_TRUE(Shows("owner"));
}

TEST_F(GardenScreensTest, AFailedVisitLeavesNoOverlayAndTheWayBackWorks) {
    // Counted first so that the checks below measure the difference and do not depend on overlays
    // already there.
    const auto overlays = Overlays();
    Fault("ulvane/garden/visit", "fail");
    Scene()->SwitchGarden(Friend);
    Scene()->SwitchGarden(Guarded);  // ignored while the first runs
    app->Step(3);
    // Two visits were asked for but only one overlay appeared, which shows that the second call
    // was dropped before it could add its own.
    EXPECT_EQ(Overlays(), overlays + 1);
    ASSERT_TRUE(app->WaitUntil([&] { return !Scene()->IsSwitching(); }, 10));
    app->Step(30);
    EXPECT_FALSE(Scene()->State().has_value());
    EXPECT_EQ(Overlays(), overlays);
    // The failed garden stays the current one although it has no state. That is why the back
    // button goes home here and does not close the module.
    EXPECT_EQ(Scene()->GardenInfo().owner_user_id, Friend);
    ASSERT_EQ(Tap("backgarden"), "");
    ASSERT_TRUE(app->WaitUntil(
        [&] { return !Scene()->IsSwitching() && Scene()->State().has_value() && Scene()->IsOwnGarden(); }, 20));
    EXPECT_EQ(Overlays(), overlays);
}

TEST_F(GardenScreensTest, ALateAnswerForTheGardenLeftChangesNothing) {
    Fault("ulvane/garden/user", "stall", 1.5);
    Ask(1, 3);  // a refresh of the own garden, answered late
    ASSERT_TRUE(Visit(Friend));
    // The stalled answer is held for 1.5 seconds and this waits 2.5, so it has arrived by the time
    // the garden is checked.
    app->Pass(2.5);
    EXPECT_EQ(Scene()->State()->garden_user_id, Friend);
    EXPECT_TRUE(Shows("other"));
}

TEST_F(GardenScreensTest, UnknownFieldsAndDogsCrashNothing) {
    Ask(42, 1);  // no such field: an empty price, and buying does nothing
    ASSERT_TRUE(Shows("ok_button"));
    // With no price the number is simply missing from the sentence; the sheet still opens and can
    // be closed.
    EXPECT_EQ(Text("tipscontent"), "钻购买一年的使用权");
    ASSERT_EQ(Tap("ok_button"), "");
    app->Step(30);
    EXPECT_EQ(Scene()->DiamondCount(), 500);
    ASSERT_EQ(Tap("close_button"), "");
    app->Step(15);
    // A pet of an id the package has no picture for, with a negative price.
    auto state = *Scene()->State();
    state.pet_list.dog = List<PetDescInfo>({{.id = 99, .name = "狗", .price = -5, .status = 7}});
    Scene()->UpdateGardenData(state);
    Ask(0, 2);
    ASSERT_TRUE(Shows("title_label"));
    // Status 7 matches none of the three button states, so the row shows its title and no button.
    EXPECT_EQ(Count("buy_button") + Count("havebought_button") + Count("onpatrol_button"), 0);
    Scene()->GardenOperationAction.Tell(5, 77);  // an unknown operation
    app->Step(5);
    // The close button is still there to tap, so the unknown operation neither closed the list nor
    // covered it.
    ASSERT_EQ(Tap("close_button"), "");
    app->Step(15);

    // Requests for fields and flowers the back end does not know are refused and only logged.
    const auto diamonds = Scene()->DiamondCount();
    Scene()->GrowFlowerRequest(42, 1);
    Scene()->GrowFlowerRequest(1, 99);
    Scene()->HarvestRequest({.id = -1,
                             .type = 0,
                             .name = "",
                             .conditions = std::nullopt,
                             .unlock = true,
                             .desc = std::nullopt,
                             .grow_info = {.status = 1, .type = 1, .time = 0}});
    Scene()->UnlockFieldRequest({.id = 0,
                                 .type = 0,
                                 .name = "",
                                 .conditions = std::nullopt,
                                 .unlock = false,
                                 .desc = std::nullopt,
                                 .grow_info = {}});
    app->Step(60);
    EXPECT_EQ(Scene()->DiamondCount(), diamonds);
    // Negative times and growing times: the field shows its ripe model and no countdown.
    auto odd = *Scene()->State();
    // The fields are copied into a vector, changed there and built into a new list, which leaves
    // the scene's own state untouched until it is handed over. Index 1 is field 2.
    std::vector<FlowerFields> fields(odd.flower_fields.begin(), odd.flower_fields.end());
    fields[1].grow_info.time = -30;
    fields[1].grow_info.max_time = -5;
    odd.flower_fields = List<FlowerFields>(std::move(fields));
    Scene()->GardenFlowerFields(odd);
    Scene()->LoadGrowFlower(2, 1, 1, 2, -30, -5, false);
    app->Step(90);
    ASSERT_NE(Scene()->Block(2)->LoadModel(), nullptr);
    EXPECT_EQ(Scene()->Block(2)->LoadModel()->Name(), "HY_lily_3_1");
    // A countdown would have been a second tip on the field.
    EXPECT_EQ(Scene()->TipCount(2), 1U) << "the harvest tip alone";
}

TEST_F(GardenScreensTest, APaymentDuringAVisitKeepsTheVisitedGarden) {
    ASSERT_TRUE(Visit(Friend));
    // A full copy, because the scene's state is expected to change below and the fields and pets
    // must be compared with what they were.
    const auto visited = *Scene()->State();
    // Lowers the local balance so that the reload can be seen: the label goes from 400 back to the
    // sandbox's 500. Without this it would read 500 either way.
    Scene()->AddDiamondCount(-100);
    ASSERT_EQ(Text("diamond_count"), "400");
    MainScreen()->PaySuccess();
    ASSERT_TRUE(app->WaitUntil([&] { return Text("diamond_count") == "500"; }, 10));
    app->Step(10);
    const auto& state = *Scene()->State();
    EXPECT_EQ(state.garden_user_id, Friend);
    // Only the balance may come from the payer's own garden; taking over the whole answer would
    // put the wrong fields and dogs on the visited screen.
    EXPECT_EQ(state.flower_fields, visited.flower_fields);
    EXPECT_EQ(state.pet_list, visited.pet_list);
    EXPECT_EQ(state.diamond_amount, 500);
}

TEST_F(GardenScreensTest, TheLogIsEmptyAtFirstAndListsASteal) {
    ASSERT_EQ(Tap("flower"), "");
    ASSERT_TRUE(Shows("logtips"));
    EXPECT_EQ(Count("log_list_view"), 0);
    Shot("garden_log_empty");
    ASSERT_EQ(Tap("close_button"), "");
    app->Step(15);
    // A steal in a friend's garden, then home: the log names the friend and visits them.
    ASSERT_TRUE(Visit(Friend));
    app->Step(60);
    Scene()->StealRequest(*Field(1));
    // The steal has been answered once a text with "+" floats up. Leaving earlier could drop the
    // answer along with the garden.
    ASSERT_TRUE(app->WaitUntil([&] { return app->Screen().FindText("+").has_value(); }, 10));
    ASSERT_TRUE(Visit(Own));
    ASSERT_EQ(Tap("flower"), "");
    ASSERT_TRUE(Shows("title_label"));
    EXPECT_EQ(Count("logtips"), 0);
    EXPECT_NE(Text("title_label").find("偷走了"), std::string::npos);
    Shot("garden_log");
    // Tapping the picture in the log entry starts a visit to the friend it names.
    ASSERT_EQ(Tap("icon_image_view"), "");
    ASSERT_TRUE(app->WaitUntil([&] { return !Scene()->IsSwitching() && Scene()->State().has_value(); }, 20));
    EXPECT_EQ(Scene()->GardenInfo().owner_user_id, Friend);
}

TEST_F(GardenScreensTest, ClosingTheLogDuringItsFirstPageLeavesNothingBehind) {
    Fault("ulvane/garden/event/list", "stall", 1.0);
    ASSERT_EQ(Tap("flower"), "");
    app->Step(2);
    // The coordinates are in layout units, 360 wide, so 180 is the middle. The tap closes the
    // sheet while its first page is still held back.
    app->Screen().TapAt(180, 100);  // on the backdrop above the sheet
    app->Step(30);
    // Two seconds outlast the stall of one, so the page arrives after the sheet has gone and must
    // not bring back a list, a tip or a button.
    app->Pass(2.0);
    EXPECT_EQ(Count("tips"), 0);
    EXPECT_EQ(Count("logtips"), 0);
    EXPECT_EQ(Count("close_button"), 0);
}

TEST_F(GardenScreensTest, DialogsOpenAndCloseByTheirButtons) {
    Scene()->OpenVipAction.Tell();
    app->Step(10);
    ASSERT_TRUE(Shows("cannel_button"));
    Shot("garden_vip");
    ASSERT_EQ(Tap("cannel_button"), "");
    app->Step(10);
    EXPECT_EQ(Count("cannel_button"), 0);

    // Both outcomes share one dialog; the head icon is visible only when the thief was injured.
    for (const bool injured : {true, false}) {
        Scene()->StealResultAction.Tell(injured, "被狗咬了", "下次小心");
        app->Step(10);
        ASSERT_TRUE(Shows("sure_button"));
        EXPECT_EQ(Text("headtips"), "被狗咬了");
        EXPECT_EQ(Count("headicon"), injured ? 1 : 0);
        ASSERT_EQ(Tap("sure_button"), "");
        app->Step(10);
    }
    // The coupon of seven days: refused at six, and the dialog closes at once.
    Scene()->WithdrawalAction.Tell();
    app->Step(10);
    ASSERT_TRUE(Shows("sure_button"));
    Shot("garden_withdrawal");
    // The sample streak stands at six, so the back end refuses; the message has to show although
    // the dialog that asked is already closed.
    ASSERT_EQ(Tap("sure_button"), "");
    EXPECT_TRUE(app->WaitForText("连续种花7天才能领取", 5));
}

// Drives the list adapters and the rank view directly, without opening a screen, so the paging
// threshold and the badges can be checked row by row.
TEST_F(GardenScreensTest, RowsAskForTheNextPageNearTheEndAndShowOneStateEach) {
    struct Case {
        int rows;
        std::vector<int> asking;
    };
    // Counts the requests for more rows and loads nothing, so the lists keep their length while
    // they are bound.
    class Counting final : public GarednAdapterCallback {
    public:
        void CloseUI() override {}
        void LoadMore(bool) override { ++loads; }
        int loads = 0;
    };
    // Binding one of the last four rows asks for more: with 20 rows that starts at 20 - 4 = 16,
    // and with 3 rows every row qualifies.
    for (const auto& [rows, asking] : std::vector<Case>{{3, {0, 1, 2}}, {20, {16, 17, 18, 19}}}) {
        auto callback = std::make_shared<Counting>();
        LogListAdapter logs(callback);
        MyfriendsListAdapter friends(callback);
        for (int id = 0; id < rows; ++id) {
            logs.DataItems.push_back({.userInfo = {.user_id = id}, .message = "m", .create_time = "t"});
            friends.DataItems.push_back({.id = id, .user_name = "f", .steal_number = "12", .ranking = id + 1});
        }
        // One row view is bound again for each position, as a recycling list does.
        const auto logRow = logs.MakeItem();
        const auto friendRow = friends.MakeItem();
        std::vector<int> logAsked, friendAsked;
        for (int row = 0; row < rows; ++row) {
            // Comparing the counter before and after each bind ties a request to the row that
            // caused it; the counter is shared by both adapters.
            auto before = callback->loads;
            logs.BindItem(*logRow, row);
            if (callback->loads != before) {
                logAsked.push_back(row);
            }
            before = callback->loads;
            friends.BindItem(*friendRow, row);
            if (callback->loads != before) {
                friendAsked.push_back(row);
            }
        }
        EXPECT_EQ(logAsked, asking) << rows << " rows";
        EXPECT_EQ(friendAsked, asking) << rows << " rows";
    }

    GardenMyfriendsItemView rank;
    // Each case gives the place, the label text and the badge number, with 0 for no badge. Places
    // 1 to 3 show a badge and no label, 4 shows only its number, and 0 shows neither.
    for (const auto& [place, label, badge] :
         std::vector<std::tuple<int, std::string, int>>{{1, "", 1}, {2, "", 2}, {3, "", 3}, {4, "4", 0}, {0, "", 0}}) {
        // The same view takes all places in turn, so going from 3 to 4 also proves that the old
        // badge is hidden again.
        rank.SetRank(place);
        EXPECT_EQ(rank.RankLabel->Text(), label) << place;
        const std::vector<std::shared_ptr<View>> badges{rank.Rank1, rank.Rank2, rank.Rank3};
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(badges[static_cast<std::size_t>(index)]->Root().InlineStyle().display != Platform::Display::None,
                      badge == index + 1)
                << place;
        }
    }
}

}  // namespace
}  // namespace Ulvane::Testing
