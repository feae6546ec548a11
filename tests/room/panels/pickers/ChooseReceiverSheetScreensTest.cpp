// The receiver picker in the running module at 720 × 1560, over the sandbox: the room's users,
// the signed-in one among them, a tap handing back the full name and closing, emoji names cut
// for the row only, the empty room, and closing mid-request.
#include "room/panels/SheetScreenFixture.h"
#include "room/panels/pickers/ChooseReceiverBottomPopupView.h"

#include "foundation/AccountManager.h"
#include "platform/toolkit/Panel.h"

namespace Ulvane::Testing {
namespace {

class ChooseReceiverSheetScreensTest : public RoomSheetScreenFixture<> {
protected:
    void TearDown() override {
        sheet.reset();  // the fixture's list holds it until the managers go
        RoomSheetScreenFixture::TearDown();
    }
    // The picker over room `roomId`; `slide` lets it slide in.
    void Show(int roomId, bool slide = true) {
        MakeRoom(roomId, 1);
        sheet = ChooseReceiverBottomPopupView::Create(*room,
                                                      [this](std::string name) { chosen.push_back(std::move(name)); });
        sheets.push_back(sheet);
        host->ShowBottomPopupView(sheet);
        app->Step(slide ? 12 : 1);
    }

    std::shared_ptr<ChooseReceiverBottomPopupView> sheet;
    std::vector<std::string> chosen;
};

TEST_F(ChooseReceiverSheetScreensTest, ATappedUserIsHandedBackAndTheSheetCloses) {
    Show(101);
    ASSERT_TRUE(Shows("user_name_label"));
    const auto own = AccountManager::Instance().GetAccount()->UserName;
    // Row 0 is a valid place, so -1 stands for not found.
    int ownRow = -1;
    for (int row = 0; row < Count("user_name_label"); ++row) {
        if (Text("user_name_label", row) == own) {
            ownRow = row;
        }
    }
    ASSERT_GE(ownRow, 0) << "the signed-in user is listed like anyone else";
    // These belong to rows that offer actions on a user. A receiver row offers nothing but the
    // pick itself.
    for (const auto* button : {"follow_button", "stop_chat_button", "selected_button", "remove_user_button"}) {
        EXPECT_EQ(Count(button), 0) << button;
    }
    EXPECT_EQ(Count("empty_view"), 0);
    Shot("receiver_picker");

    ASSERT_EQ(Tap("user_name_label", ownRow), "");
    // The result of this tap is ignored, since the row may already have moved. What counts is that
    // `chosen` does not grow to two names.
    Tap("user_name_label", ownRow);  // during the slide down
    EXPECT_EQ(chosen, std::vector<std::string>{own}) << "one name per sheet";
    app->Step(15);
    EXPECT_EQ(Count("user_name_label"), 0);
}

TEST_F(ChooseReceiverSheetScreensTest, AnEmptyRoomShowsTheNote) {
    Show(108);
    ASSERT_TRUE(Shows("empty_view"));
    EXPECT_EQ(Count("user_name_label"), 0);
    Shot("receiver_picker_empty");
    sheet->Dismiss();
    app->Step(15);
    EXPECT_TRUE(chosen.empty()) << "dismissing picks nobody";
}

TEST_F(ChooseReceiverSheetScreensTest, ClosingDuringTheListLeavesNoOverlay) {
    // Only one step has run when Dismiss is called. The steps and the extra time after it let a
    // late list answer come in, and it must bring back neither rows nor the loading overlay.
    Show(101, false);
    sheet->Dismiss();
    app->Step(30);
    app->Pass(2.0);
    EXPECT_EQ(Count("tips"), 0);
    EXPECT_EQ(Count("user_name_label"), 0);
    EXPECT_TRUE(chosen.empty());
}

// Takes the place of the sheet as the adapter's callback. It keeps the name it is handed and
// closes nothing, so the adapter can be tested without a sheet.
class Recording final : public BChooseReceiverViewCallback {
public:
    void ClosePopupView(const std::string& parm) override { names.push_back(parm); }
    std::vector<std::string> names;
};

TEST_F(ChooseReceiverSheetScreensTest, AnEmojiNameIsCutOnTheRowButHandedBackWhole) {
    std::string name = "😀";
    // One emoji and 110 characters make a name of 111, long enough for the row to cut it.
    for (int i = 0; i < 110; ++i) {
        name += "歌";
    }
    auto callback = std::make_shared<Recording>();
    ReceiveUserAdapter adapter(List<RoomUserItem>({RoomUserItem{.id = 8, .name = name}}), callback);
    Platform::Panel panel(360, 100);
    auto view = adapter.MakeItem();
    adapter.BindItem(*view, 0);
    const auto& shown = view->UserNameLabel->Text();
    EXPECT_TRUE(shown.ends_with("...")) << shown;
    // The cut must leave the picture tag at the start of the text in place, so the emoji survives
    // the shortening.
    EXPECT_NE(shown.find("<sprite"), std::string::npos) << "the emoji is drawn as its picture";
    // A row made by hand has no place on a screen. It needs a panel, a size and an Update for its
    // layout before WorldRect can say where to press.
    panel.Root().Add(view->RootPointer());
    view->Root().SetStyleText("width: 360px; height: 60px");
    panel.Update();
    const auto box = view->Root().WorldRect();
    // Down and up at the same point make a tap, 20 in from the left edge and halfway down the row.
    panel.SendPointer(Platform::PointerEventType::Down, box.x + 20, box.y + box.height / 2);
    panel.SendPointer(Platform::PointerEventType::Up, box.x + 20, box.y + box.height / 2);
    EXPECT_EQ(callback->names, std::vector<std::string>{name});
}

}  // namespace
}  // namespace Ulvane::Testing
