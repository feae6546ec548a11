/*
 * Paints the seat bar and its popups with packaged pictures and checks the result by pixel colour
 * and screen position. Portraits come from a loopback server that draws a plain colour derived
 * from the user id, so a test can compute what a seat should show. A screen made here holds the
 * bar as a child controller, and the tests wait for the first seat-list load before they set seats
 * themselves. Each picture is taken after some frames have run and the painter was invalidated.
 */
#include "room/screens/seats/LeaveChatSeatBottomPopupView.h"
#include "room/screens/seats/PrivateRoomPayRenewViewController.h"
#include "room/screens/seats/RequestChatAnswerView.h"
#include "room/screens/seats/RoomUserViewController.h"
#include "room/screens/seats/SeatsFixture.h"
#include "room/screens/seats/VIPSeatView.h"

#include "platform/render/PictureFiles.h"
#include "support/CataloguePackage.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "ui/BaseViewController.h"

#include <httplib.h>

#include <cmath>

namespace Ulvane::Testing {
namespace {

constexpr const char* StageLayout = R"(<Layout class="screen">
  <Style src="theme"/>
  <Box class="screen stage" style="padding-top: 48px;">
    <Box name="bar_holder" style="flex-direction: column;"/>
  </Box>
</Layout>)";

// The stage with the seat bar at its top, as the room's main screen holds it.
class StageScreen : public BaseViewController {
public:
    // The name set here resolves to the layout that the fixture's SetUp registers, so a stage can
    // be opened only after that.
    explicit StageScreen(std::shared_ptr<RoomUserViewController> bar) : _bar(std::move(bar)) {
        SetContentView("layout_seat_stage");
    }

protected:
    void ViewDidLoad() override {
        BaseViewController::ViewDidLoad();
        // The bar joins both hierarchies: as a child controller here, and with its view inside the
        // holder on the next line.
        AddChildViewController(_bar);
        GetView().FindViewByName<View>("bar_holder")->AddSubView(_bar->GetView());
    }

private:
    std::shared_ptr<RoomUserViewController> _bar;
};

// Seven colours, chosen by the remainder of the id. For 3001 the remainder is 5, which gives about
// red 0.78 and green 0.44, while 3002 with remainder 6 gives 0.86 and 0.37. That gap is wider than
// the tolerance of Near, but ids that lie seven apart share a colour.
Platform::Color ColourOf(int user) {
    const float hue = static_cast<float>(user % 7) / 7;
    return {0.35F + 0.6F * hue, 0.8F - 0.5F * hue, 0.45F, 1};
}

std::vector<std::uint8_t> PortraitPng(int user) {
    const auto colour = ColourOf(user);
    std::vector<std::uint8_t> rgba;
    for (int pixel = 0; pixel < 64 * 64; ++pixel) {
        for (const float channel : {colour.r, colour.g, colour.b, 1.0F}) {
            // Rounds instead of cutting off: a channel of 0.45 is 114.75 in bytes and becomes 115.
            rgba.push_back(static_cast<std::uint8_t>(std::lround(channel * 255)));
        }
    }
    return EncodePng(64, 64, rgba);
}

// Compares the three colour channels one by one and ignores alpha. The default allows each of them
// to be off by six steps of 255.
bool Near(Platform::Color a, Platform::Color b, float tolerance = 6.0F / 255) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class SeatBarPictureTest : public SeatsFixture {
protected:
    void SetUp() override {
        SeatsFixture::SetUp();
        // The digits in the path are the user id, so one handler serves a portrait for whichever
        // user a test makes up.
        server.Get(R"(/portraits/(\d+)\.png)", [](const httplib::Request& request, httplib::Response& response) {
            const auto bytes = PortraitPng(std::stoi(request.matches[1]));
            response.set_content(std::string(bytes.begin(), bytes.end()), "image/png");
        });
        // Maps the beginning of a picture's name to the package that holds it. The pointers refer
        // to members of this fixture.
        picturePackages = {{"GUI_seat_", &defaults.Get()},
                           {"GUI_karaoke_", &defaults.Get()},
                           {"GUI_icon_", &common.Get()},
                           {"Cp_", &common.Get()},
                           {"Activity_", &activity.Get()}};
        SeatFramePackages::Install(&activity.Get(), nullptr, &common.Get());
        ActivityModel::Load(common.Get());
        layouts.Add(LayoutPackage::Default, "GUI_layout_seat_stage", StageLayout);
    }
    void TearDown() override {
        SeatsFixture::TearDown();
        // The activity data is loaded through a static call and would outlast this test, so a
        // package with an empty frame list takes its place.
        ActivityModel::Load(none.Get());
    }
    std::string Portrait(int user) { return server.Url("/portraits/" + std::to_string(user) + ".png"); }
    ChatUser User(int id, std::string name, int microphone, std::string frame = "") {
        return ChatUser{.Id = id,
                        .Name = std::move(name),
                        .Icon = Portrait(id),
                        .microphone_state = microphone,
                        .avatar_frame_name = std::move(frame)};
    }
    // The painted colour at the middle of what `part` shows, or `dx` units right of its left edge.
    Platform::Color Middle(const std::shared_ptr<ImageView>& part, std::optional<float> dx = std::nullopt) {
        // The layout is brought up to date first, since the rectangle would otherwise be the one
        // from before the last change.
        Panel().Update();
        const auto rect = part->Root().ScreenRect();
        return At(dx ? rect.x + *dx : rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    LoopbackServer server;
    PackedPackage defaults{"DefaultPackage", "unity/assets/", "v30"};
    PackedPackage common{"CommonPackage", "unity/assets/common/", "v5"};
    PackedPackage activity{"ActivityPackage", "unity/assets/activity/", "v1"};
    CataloguePackage none{{{"Config_activity_info", R"({"framelist":[]})"}}};
};

TEST_F(SeatBarPictureTest, TheSeatBarShowsOccupiedEmptySpeakingAndMutedSeats) {
    MakeManagers(1, true, 0, Portrait(ownerId), "frame_star");
    auto bar = std::make_shared<RoomUserViewController>(Managers(), std::weak_ptr<OnChatUserChangeCallback>());
    Open(std::make_shared<StageScreen>(bar));
    // The bar loads a seat list by itself when it opens. Waiting for that answer keeps it from
    // arriving later and replacing the seats set below.
    ASSERT_TRUE(PollUntil([&] { return !chat->GetAllChatUser().empty(); }, 15));
    constexpr int Singer = 3001;
    constexpr int Muted = 3002;
    constexpr int Framed = 3003;
    chat->UpdateAllUser(SeatList(
        {{0, User(Singer, "晴天", 1)}, {1, User(Muted, "阿北", 0)}, {3, User(Framed, "小满", 1, "frame_rose")}}));
    // Portraits arrive over HTTP while frames run, so each pass draws one frame and then looks at
    // all four cells; -1 is the owner's.
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        return bar->SeatCell(0)->IconImageView->GetImage() && bar->SeatCell(1)->IconImageView->GetImage() &&
               bar->SeatCell(3)->IconImageView->GetImage() && bar->SeatCell(-1)->IconImageView->GetImage();
    }));
    // One speaker well above the pulse threshold and one below it: 180 has to enlarge the portrait
    // by more than 5 percent, while 10 has to leave the scale at exactly 1.
    bar->OnAudioVolume({{.uid = Singer, .volume = 180}, {.uid = static_cast<std::uint32_t>(Muted), .volume = 10}}, 190);
    Run(0.3);
    painter.Invalidate();
    Shot("seat_bar");

    auto& singer = *bar->SeatCell(0);
    auto& muted = *bar->SeatCell(1);
    EXPECT_GT(singer.IconImageView->Root().InlineStyle().scaleX.value_or(1), 1.05F) << "the speaker pulses";
    EXPECT_FLOAT_EQ(muted.IconImageView->Root().InlineStyle().scaleX.value_or(1), 1) << "too quiet to pulse";
    EXPECT_TRUE(Near(Middle(singer.IconImageView), ColourOf(Singer)));
    EXPECT_TRUE(Near(Middle(muted.IconImageView), ColourOf(Muted)));
    // Sampled two units from the left edge, beside whatever is drawn in the middle of the badge.
    // The tolerance of 0.2 allows 51 steps of 255 per channel, as a small badge blends with its
    // surroundings at the edge.
    EXPECT_TRUE(
        Near(Middle(singer.micophoneKmView, 2), Platform::Color{0x11 / 255.0F, 0xC9 / 255.0F, 0xA8 / 255.0F, 1}, 0.2F))
        << "an open microphone badge";
    // This proves that something is drawn over the dark colour at that point, not which picture it
    // is.
    EXPECT_FALSE(
        Near(Middle(muted.micophoneBmView, 2), Platform::Color{0x1E / 255.0F, 0x14 / 255.0F, 0x18 / 255.0F, 1}))
        << "a closed microphone badge is drawn";
    EXPECT_TRUE(bar->SeatCell(3)->IsFramePlaying());
    EXPECT_TRUE(bar->SeatCell(-1)->IsFramePlaying()) << "the owner's frame";
    const auto empty = Middle(bar->SeatCell(4)->IconImageView);
    EXPECT_FALSE(Near(empty, Platform::Color{0x1E / 255.0F, 0x14 / 255.0F, 0x18 / 255.0F, 1}))
        << "an empty seat shows its add picture";
}

TEST_F(SeatBarPictureTest, TheSeatPopupsFitTheScreen) {
    MakeManagers(1, true, 0, Portrait(ownerId));
    auto bar = std::make_shared<RoomUserViewController>(Managers(), std::weak_ptr<OnChatUserChangeCallback>());
    auto stage = std::make_shared<StageScreen>(bar);
    Open(stage);
    ASSERT_TRUE(PollUntil([&] { return !chat->GetAllChatUser().empty(); }, 15));
    chat->UpdateAllUser(SeatList({{0, User(3001, "晴天🎤的小号名字很长", 1)}}));
    // The limits are those of a screen 360 wide and 780 high. A missing element ends just this
    // lambda, and the test goes on with the next popup.
    const auto inside = [&](std::string_view name) {
        Panel().Update();
        auto* element = Find(name);
        ASSERT_NE(element, nullptr) << name;
        const auto rect = element->ScreenRect();
        EXPECT_GE(rect.x, 0) << name;
        EXPECT_LE(rect.x + rect.width, 360) << name;
        EXPECT_GE(rect.y, 0) << name;
        EXPECT_LE(rect.y + rect.height, 780) << name;
    };
    const auto shoot = [&](const char* shot) {
        Run(0.5);
        painter.Invalidate();
        Shot(shot);
    };

    // Cell 0 belongs to the host, so cell 1 is guest seat 0, where user 3001 was placed above.
    TapElement(bar->Cells()[1]->Root());
    ASSERT_TRUE(PollUntil([&] {
        Frame();
        return Find("closemicophone_button") != nullptr && Find("guest_image") != nullptr;
    }));
    shoot("seat_popup_owner");
    inside("closemicophone_button");
    inside("exitmicophone_button");
    // A press in the lower left corner lands beside the popup and closes it, which clears the
    // screen for the next one.
    Panel().SendPointer(Platform::PointerEventType::Down, 8, 770);
    Panel().SendPointer(Platform::PointerEventType::Up, 8, 770);
    Run(0.5);

    RequestChatAnswerView::Create(2, 3002, "阿北", Portrait(3002), {})->Show();
    shoot("seat_answer_popup");
    inside("apply_button");
    ASSERT_TRUE(Tap("cancel_button"));
    Run(0.5);

    // The element names are crossed over in this popup: "close_button" carries the caption for
    // renewing, and "renew_button" is the one that puts the popup away.
    PrivateRoomPayRenewViewController::Create({.message = "您的包厢将在10分钟后到期，是否续费？"}, {})->Show();
    shoot("seat_renew_popup");
    inside("close_button");
    EXPECT_EQ(Find("close_button")->Text(), "立即续费") << "the swapped element is captioned by what it does";
    ASSERT_TRUE(Tap("renew_button"));
    Run(0.5);

    stage->ShowBottomPopupView(LeaveChatSeatBottomPopupView::Create(Managers(), User(3001, "晴天", 1)));
    shoot("seat_leave_sheet");
    inside("leave_chat_seat_button");
    // Position alone tells a bottom sheet from a centred popup here: the button must lie in the
    // lowest 180 units of 780.
    EXPECT_GT(Find("leave_chat_seat_button")->ScreenRect().y, 600) << "the sheet rises from the bottom";
}

}  // namespace
}  // namespace Ulvane::Testing
