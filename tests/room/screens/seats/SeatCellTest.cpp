/*
 * Checks the seat cells, the frame catalogue and the share preview against small packages built in
 * memory. SetUp installs those packages and loads two catalogues from them, and TearDown detaches
 * them again, since both outlive a single test. A test puts its cell into an open window, moves
 * the manual clock with Frame or Run, and reads the outcome from inline styles, display state and
 * the cell's own counters.
 */
#include "room/screens/seats/ChatSeatView.h"
#include "room/screens/seats/FrameData.h"
#include "room/screens/seats/ImagePath.h"
#include "room/screens/seats/SeatsFixture.h"
#include "room/screens/seats/VIPSeatView.h"

#include "platform/render/PictureFiles.h"
#include "platform/toolkit/LayoutDocument.h"
#include "support/CataloguePackage.h"

#include <fstream>

#include <set>

namespace Ulvane::Testing {
namespace {

// Sixteen bytes make 2 by 2 pixels of four channels. Every picture has the same pixels, so tests
// tell frames apart by the background name in the style, not by colour.
std::string Png() {
    const auto bytes = EncodePng(2, 2, std::vector<std::uint8_t>(16, 200));
    return {bytes.begin(), bytes.end()};
}

// Frame pictures in packages of their own: "glow" has three frames, "gap" lacks its second,
// "still" has a speed of 0; the CP frame "ring" has four frames for either sex, "short"
// lists one sex only, "stalled" has a speed of 0 and "single" one frame.
class SeatCellTest : public SeatsFixture {
protected:
    // The base fixture goes first because it resets process state. Both catalogues then load from
    // the one common package, which holds a config entry for each.
    void SetUp() override {
        SeatsFixture::SetUp();
        SeatFramePackages::Install(&activity.Get(), &svga.Get(), &common.Get());
        ActivityModel::Load(common.Get());
        FrameData::Load(common.Get());
    }
    // The installed pointers refer to members of this object, so they are cleared before it dies.
    // Loading empty lists keeps "glow" and "ring" from reaching the next test, and the base
    // fixture is torn down last.
    void TearDown() override {
        SeatFramePackages::Install(nullptr, nullptr, nullptr);
        ActivityModel::Load(empty.Get());
        FrameData::Load(emptyFrames.Get());
        SeatsFixture::TearDown();
    }

    // Opens a window without a controller and hangs the cell straight under its root. The closing
    // Frame gives the cell a first layout before the test reads anything from it.
    template <typename Cell>
    std::shared_ptr<Cell> Shown(std::shared_ptr<Cell> cell) {
        Open(nullptr);
        window->RootElement()->Add(cell->RootPointer());
        Frame();
        return cell;
    }
    // Updates the panel first, so that a style changed since the last frame counts in the answer.
    bool Displayed(const std::shared_ptr<ImageView>& view) {
        Panel().Update();
        return view->Root().IsDisplayed();
    }
    // A style without an inline background reads as an empty string, which is how tests recognise
    // a removed picture.
    static std::string Background(const std::shared_ptr<ImageView>& view) {
        return view->Root().InlineStyle().backgroundImage.value_or("");
    }

    CataloguePackage activity{{{"Activity_glow_1", Png()},
                               {"Activity_glow_2", Png()},
                               {"Activity_glow_3", Png()},
                               {"Activity_gap_1", Png()},
                               {"Activity_gap_3", Png()},
                               {"Activity_still_1", Png()}},
                              "ActivityPackage"};
    // The digit after the frame name is the sex index. "ring" stops at picture 3 although its
    // catalogue entry says 4, because a count of 4 loads pictures 1 to 3.
    CataloguePackage svga{{{"Svga_ring0_1", Png()},
                           {"Svga_ring0_2", Png()},
                           {"Svga_ring0_3", Png()},
                           {"Svga_ring1_1", Png()},
                           {"Svga_ring1_2", Png()},
                           {"Svga_ring1_3", Png()},
                           {"Svga_short0_1", Png()}},
                          "SvgaPackage"};
    // The fps and frames lists are indexed by sex, and scale is a percentage, so 130 becomes a
    // factor of 1.3. Level 2 stands in two entries on purpose: the tests expect the last one to
    // win.
    CataloguePackage common{
        {{"Config_activity_info",
          R"({"framelist":[{"name":"glow","framecount":3,"fps":6},{"name":"gap","framecount":3,"fps":6},
                           {"name":"still","framecount":1,"fps":0}]})"},
         {"Config_image_frame",
          R"({"framelist":[{"level":[1,2],"name":"ring","fps":[8,8],"frames":[4,4],"scale":130},
                           {"level":[3],"name":"short","fps":[8],"frames":[2],"scale":100},
                           {"level":[4],"name":"stalled","fps":[0,0],"frames":[4,4],"scale":100},
                           {"level":[5],"name":"single","fps":[8,8],"frames":[1,1],"scale":100},
                           {"level":[2],"name":"ring","fps":[4,4],"frames":[4,4],"scale":150}]})"}}};
    CataloguePackage empty{{{"Config_activity_info", R"({"framelist":[]})"}}};
    CataloguePackage emptyFrames{{{"Config_image_frame", R"({"framelist":[]})"}}};
};

TEST_F(SeatCellTest, MicrophoneIconsShowTheOneStateAndThePulseStartsAtThirty) {
    auto cell = Shown(std::make_shared<VIPSeatView>());
    // State 1 shows the Km icon alone, while 0 and 2 both show the Bm icon alone. After the reset
    // below, neither shows.
    for (const auto& [state, open] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}}) {
        cell->ChangeMicophoneState(state);
        EXPECT_EQ(Displayed(cell->micophoneKmView), open) << state;
        EXPECT_EQ(Displayed(cell->micophoneBmView), !open) << state;
    }
    cell->ResetMicophoneState();
    EXPECT_FALSE(Displayed(cell->micophoneKmView));
    EXPECT_FALSE(Displayed(cell->micophoneBmView));

    const auto scale = [&] { return cell->IconImageView->Root().InlineStyle().scaleX.value_or(1); };
    // Volume 29 lies just under the threshold and must leave the scale at 1, while 30 starts the
    // pulse. It is sampled 0.3 seconds in, while the icon is still enlarged, and one second later
    // it must be back at exactly 1.
    cell->UpdateVolumeEffect(29, 0);
    Run(0.3);
    EXPECT_FLOAT_EQ(scale(), 1);
    cell->UpdateVolumeEffect(30, 0);
    Run(0.3);
    EXPECT_GT(scale(), 1.05F);
    EXPECT_LE(scale(), 1.2F);
    Run(1);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(Displayed(cell->micophoneKmView)) << "the 3D room's pulse leaves the icons";

    auto chatCell = std::make_shared<ChatSeatView>(false);
    window->RootElement()->Add(chatCell->RootPointer());
    Panel().Update();
    chatCell->UpdateVolumeEffect(200, 0);
    EXPECT_TRUE(Displayed(chatCell->micophoneKmView)) << "a chat-mode pulse opens the microphone icon";
}

TEST_F(SeatCellTest, AnAvatarFrameLoopsItsPicturesAndAnIncompleteOneShowsNothing) {
    auto cell = Shown(std::make_shared<VIPSeatView>());
    cell->PlayImageFrame("glow");
    EXPECT_TRUE(cell->IsFramePlaying());
    EXPECT_EQ(cell->FramePictureCount(), 3U);
    EXPECT_TRUE(Displayed(cell->frameImageView));
    EXPECT_EQ(cell->fps, 6);
    std::set<std::string> shown;
    // Thirty frames of 1/30 second make one second. At 6 pictures a second that is six steps, so
    // the three pictures each come round twice.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        shown.insert(Background(cell->frameImageView));
    }
    EXPECT_EQ(shown.size(), 3U) << "three pictures in turn, looping every half second";

    // "glow" is started before each bad name, so the checks prove that a failed play also stops
    // and releases the frame that was running.
    for (const auto* name : {"gap", "still", "unknown", ""}) {
        cell->PlayImageFrame("glow");
        cell->PlayImageFrame(name);
        EXPECT_FALSE(cell->IsFramePlaying()) << name;
        EXPECT_EQ(cell->FramePictureCount(), 0U) << name << " keeps no picture";
        EXPECT_EQ(Background(cell->frameImageView), "") << name;
    }
}

TEST_F(SeatCellTest, AChatSeatKeepsItsFrameUntilClearedAndClearingForgetsTheCpGrade) {
    auto cell = Shown(std::make_shared<ChatSeatView>(false));
    cell->PlayImageFrame("glow");
    EXPECT_EQ(cell->FramePictureCount(), 3U);
    // Unlike the VIP cell, a chat cell ignores a second name while a frame plays, even one that
    // could not play.
    cell->PlayImageFrame("gap");
    EXPECT_EQ(cell->FramePictureCount(), 3U) << "the first frame keeps playing";
    EXPECT_TRUE(cell->IsFramePlaying());

    cell->PlayImageFrame(1, 1);
    EXPECT_EQ(cell->cpGrade, 1);
    EXPECT_EQ(cell->FramePictureCount(), 3U) << "frames 4 load pictures 1 to 3";
    EXPECT_FLOAT_EQ(cell->SvgaImageView->Root().InlineStyle().scaleX.value_or(1), 1.3F);
    // The result tells whether a new grade took effect: repeating grade 1 or passing 0 changes
    // nothing, while 2 switches the frame and its scale.
    EXPECT_FALSE(cell->UpdateCpGrade(1));
    EXPECT_FALSE(cell->UpdateCpGrade(0));
    EXPECT_TRUE(cell->UpdateCpGrade(2));
    EXPECT_EQ(cell->cpGrade, 2);
    EXPECT_FLOAT_EQ(cell->SvgaImageView->Root().InlineStyle().scaleX.value_or(1), 1.5F) << "the later entry wins";

    cell->ClearImageFrame();
    EXPECT_EQ(cell->cpGrade, 0);
    EXPECT_FALSE(cell->IsFramePlaying());
    EXPECT_FALSE(cell->UpdateCpGrade(3)) << "a cleared cell plays no CP frame for a later occupant";
}

TEST_F(SeatCellTest, ACpFrameThatCannotPlayShowsNothingAndReleasesWhatPlayed) {
    auto cell = Shown(std::make_shared<ChatSeatView>(false));
    struct Case {
        int level;
        int sex;
        const char* why;
    };
    // Sex 1 needs a second list element, which level 3 lacks; sex 2 is past the two elements of
    // level 1.
    for (const auto& [level, sex, why] : std::vector<Case>{{3, 1, "lists too short for the sex"},
                                                           {4, 0, "a speed of 0"},
                                                           {5, 0, "a single frame"},
                                                           {1, 2, "a sex index past the lists"},
                                                           {1, -1, "a negative sex index"}}) {
        // A good frame must be running before each case, otherwise the zero picture count
        // afterwards would prove nothing.
        cell->PlayImageFrame(1, 0);
        ASSERT_TRUE(cell->IsFramePlaying());
        cell->PlayImageFrame(level, sex);
        EXPECT_FALSE(cell->IsFramePlaying()) << why;
        EXPECT_EQ(cell->FramePictureCount(), 0U) << why;
        EXPECT_EQ(cell->cpGrade, 0) << why;
        Run(0.2);
    }
    cell->PlayImageFrame(9, 0);
    EXPECT_FALSE(cell->IsFramePlaying()) << "a grade without an entry";
}

TEST_F(SeatCellTest, TheFrameCatalogueIndexesByLevelAndAReloadReplacesIt) {
    const auto first = FrameData::Instance();
    EXPECT_EQ(first->GetFrameData(2)->scale, 150);
    EXPECT_EQ(first->GetFrameData(1)->scale, 130);
    EXPECT_FALSE(first->GetFrameData(0));
    FrameData::Load(emptyFrames.Get());
    // The old catalogue is still held here, so the new one cannot reuse its address and the
    // comparison is meaningful.
    EXPECT_NE(FrameData::Instance(), first);
    EXPECT_FALSE(FrameData::Instance()->GetFrameData(1));
    EXPECT_TRUE(first->GetFrameData(1)) << "a holder keeps the older catalogue";
    // Parsing fills the list only. The lookup by level is built during Load, so a catalogue parsed
    // directly finds no entry even for a level it lists.
    EXPECT_FALSE(
        FromJsonString<FrameData>(R"({"framelist":[{"level":[1],"name":"a","fps":[1,1],"frames":[2,2],"scale":1}]})")
            .GetFrameData(1))
        << "only a load indexes";
}

TEST_F(SeatCellTest, TheSharePreviewShowsItsPictureAndHidesOnATapBesideIt) {
    Open(nullptr);
    auto root = Platform::LayoutDocument::Parse(R"(<Layout><Box name="preview" style="width: 360px; height: 780px;">
        <Box name="content_view" style="flex-grow: 1; align-items: center; justify-content: center;">
          <Box name="top_image" style="width: 200px; height: 300px;"/>
          <Button name="share_button">分享</Button>
        </Box></Box></Layout>)",
                                                "preview", {})
                    .root;
    window->RootElement()->Add(root);
    auto preview = std::make_shared<ImagePath>(root->Children().front());
    Frame();

    const auto file = folder.Path() / "shot.png";
    const auto bytes = EncodePng(4, 4, std::vector<std::uint8_t>(64, 255));
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the preview reads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    preview->SetImagePath(file.string());
    EXPECT_EQ(preview->GetImagePath(), file.string());
    ASSERT_TRUE(preview->TopImage->GetImage());
    EXPECT_TRUE(preview->TopImage->GetImage()->Pixels());
    EXPECT_THROW(preview->SetImagePath((folder.Path() / "missing.png").string()), std::runtime_error);
    EXPECT_TRUE(preview->TopImage->GetImage()->Pixels()) << "the picture shown before stays";

    TapElement(preview->TopImage->Root());
    Frame();
    EXPECT_TRUE(preview->Root().IsVisible());
    // The picture is 200 wide and centred in 360, so it spans x 80 to 280. A press at x 20 lands
    // to its left, whereas the earlier tap on its centre had to leave the preview open.
    Panel().SendPointer(Platform::PointerEventType::Down, 20, 700);
    Panel().SendPointer(Platform::PointerEventType::Up, 20, 700);
    Frame();
    EXPECT_FALSE(preview->Root().IsVisible());
    EXPECT_TRUE(preview->Root().IsDisplayed()) << "hidden in place";
    preview->Destroy();
}

}  // namespace
}  // namespace Ulvane::Testing
