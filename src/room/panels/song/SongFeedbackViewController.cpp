/*
 * Binds the labels, reason chips and submit button of the song wish form to its presenter. Typed
 * text goes from the keyboard into the presenter's LiveData and comes back to the labels through
 * observers, while a tap on a chip writes its tick into the shared reason list. Submit reads
 * everything from the presenter, never from the views. The success event then closes the hosting
 * sheet.
 */
#include "room/panels/song/SongFeedbackViewController.h"

#include "room/panels/song/SheetViews.h"
#include "ui/ColorUtils.h"
#include "ui/Toast.h"
#include "ui/Window.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

constexpr auto Dark = ColorUtils::Create(0x333333);
constexpr auto Grey = ColorUtils::Create(0x999999);
constexpr auto ChipText = ColorUtils::Create(0x666666);
constexpr auto ChipBackground = ColorUtils::Create(0xF5F5F5);
constexpr auto SelectedText = ColorUtils::Create(0xFFFFFF);
constexpr auto SelectedBackground = ColorUtils::Create(0xFF5543);

// The placeholder is only drawn: the presenter's value stays empty, and that value is what Submit
// checks.
void ShowInput(Label& label, const std::string& text, const char* placeholder) {
    label.SetText(text.empty() ? placeholder : text);
    SheetViews::SetTextColor(label, text.empty() ? Grey : Dark);
}

void PaintChip(Label& chip, bool selected) {
    chip.Root().SetStyle({.backgroundColor = selected ? SelectedBackground : ChipBackground,
                          .color = selected ? SelectedText : ChipText});
}

}  // namespace

SongFeedbackViewController::SongFeedbackViewController(const SongSheetManagers& managers,
                                                       std::weak_ptr<BottomPopupView> popupView)
    : BaseNoneArgumentsViewController(std::make_shared<SongFeedbackPresenter>(managers)),
      _parent(std::move(popupView)) {
    SetContentView("layout_song_feedback_view_controller");
}

void SongFeedbackViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    // These names must exist in the layout, as the pointers are used without a null check.
    _songNameLabel = view.FindViewByName<Label>("song_name_label");
    _artistLabel = view.FindViewByName<Label>("artist_label");
    _contentView = view.FindViewByName<View>("content_view");
    _submitButton = view.FindViewByName<Button>("submit_button");
    _songNameTitleLabel = view.FindViewByName<Label>("song_name_title_label");
    // The colour tag paints only the asterisk, which marks the one field that Submit insists on.
    _songNameTitleLabel->SetText(fmt::format("歌曲名<color=#FF5543>{}</color>", "*"));

    _presenter->_songName.Observe(this, [](SongFeedbackViewController& screen, const std::string& name) {
        ShowInput(*screen._songNameLabel, name, "请输入歌曲名");
    });
    _presenter->_artist.Observe(this, [](SongFeedbackViewController& screen, const std::string& artist) {
        ShowInput(*screen._artistLabel, artist, "请输入你想要的歌手");
    });
    // Draws both placeholders right away, before any text has been posted.
    ShowInput(*_songNameLabel, "", "请输入歌曲名");
    ShowInput(*_artistLabel, "", "请输入你想要的歌手");
    _presenter->_contentList.Observe(this, &SongFeedbackViewController::RefreshContentList);
    _presenter->_submitSucceed.Observe(this, [](SongFeedbackViewController& screen, const bool& succeeded) {
        // The event is constructed with false and the presenter posts only true, so this skips a
        // starting value.
        if (!succeeded) {
            return;
        }
        Toast::Show("反馈成功!");
        // If the sheet is already gone, only the toast is shown.
        if (const auto sheet = screen._parent.lock()) {
            sheet->Dismiss();
        }
    });
    SheetViews::OnTap(*_songNameLabel, [this] { ShowKeyboard(true); });
    SheetViews::OnTap(*_artistLabel, [this] { ShowKeyboard(false); });
    _submitButton->SetOnClickListener([this](Button&) { Submit(); });
    // Requested last, so the observer that builds the chips is in place before the answer arrives.
    _presenter->GetSongFeedbackContentList();
}

void SongFeedbackViewController::ShowKeyboard(bool isSongName) {
    auto* window = Window::Current();
    if (window == nullptr) {
        return;
    }
    // The keyboard opens blank, so a confirmed text replaces the old one instead of extending it.
    // Unlike AskKeyword, an empty text is accepted: it clears the field and brings the placeholder
    // back. The presenter is held weakly, so a confirmation after the form is gone does nothing.
    window->ShowKeyboard(
        "", InputLimit,
        [presenter = std::weak_ptr(_presenter), isSongName](const std::string& text) {
            if (const auto shown = presenter.lock()) {
                (isSongName ? shown->_songName : shown->_artist).Post(text);
            }
        },
        nullptr);
}

// Expects an empty content view, because chips are added and none are removed; ViewDidLoad asks
// for the list once.
void SongFeedbackViewController::RefreshContentList(const List<SongFeedbackContentModel>& list) {
    for (std::size_t index = 0; index < list.size(); ++index) {
        auto chip = std::make_shared<Label>();
        chip->SetText(list[index].content);
        chip->Root().SetStyle({.marginLeft = Platform::Length::Px(4),
                               .marginTop = Platform::Length::Px(7),
                               .marginRight = Platform::Length::Px(4),
                               .paddingLeft = Platform::Length::Px(7),
                               .paddingTop = Platform::Length::Px(6),
                               .paddingRight = Platform::Length::Px(7),
                               .paddingBottom = Platform::Length::Px(7),
                               .borderTopLeftRadius = 3,
                               .borderTopRightRadius = 3,
                               .borderBottomRightRadius = 3,
                               .borderBottomLeftRadius = 3,
                               .fontSize = 15});
        chip->Root().SetName("feedback_chip");
        // Agrees with the records, whose ticks the presenter cleared before posting the list.
        PaintChip(*chip, false);
        // The list is shared with the presenter: the tick lives in its record.
        SheetViews::OnTap(*chip, [list, index, chip = std::weak_ptr(chip)] {
            auto& reason = list[index];
            reason.selected = !reason.selected;
            // Held weakly because the chip's own element keeps this handler; a strong pointer
            // would make the chip keep itself alive.
            if (const auto shown = chip.lock()) {
                PaintChip(*shown, reason.selected);
            }
        });
        _contentView->AddSubView(chip);
    }
}

void SongFeedbackViewController::Submit() {
    const auto& name = _presenter->_songName.Value();
    if (name.empty()) {
        Toast::Show("请输入歌曲名!");
        return;
    }
    // Ids keep the list's order: reasons 3, 5 and 8 with 3 and 8 ticked give {3, 8}. No tick at
    // all gives an empty list, which is sent as it is, and so is an empty singer.
    std::vector<int> ids;
    for (const auto& reason : _presenter->_contentList.Value()) {
        if (reason.selected) {
            ids.push_back(reason.id);
        }
    }
    // The name is a reference into the LiveData, but SubmitFeedback takes it by value, so later
    // typing cannot change a request in flight.
    _presenter->SubmitFeedback(name, _presenter->_artist.Value(), std::move(ids));
}

}  // namespace Ulvane
