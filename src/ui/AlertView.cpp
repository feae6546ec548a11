/*
 * Fills the alert layout with its texts and routes both buttons through one tap handler. The
 * constructor only stores the texts and actions; Setup finds the widgets by name, and each one is
 * checked for null before use, so a layout lacking one still works with the rest. Whether an ok
 * text was given decides between the two-button and one-button forms.
 */
#include "ui/AlertView.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/UlvaneColor.h"

namespace Ulvane {

AlertView::AlertView(std::string title, std::string content, std::string cancelText, Action cancelAction,
                     std::optional<std::string> okText, Action okAction, bool isGarden)
    : FullScreenPopupView(isGarden),
      _title(std::move(title)),
      _content(std::move(content)),
      _cancelText(std::move(cancelText)),
      _okText(std::move(okText)),
      _cancelAction(std::move(cancelAction)),
      _okAction(std::move(okAction)) {}

AlertView::~AlertView() = default;

std::shared_ptr<View> AlertView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_alertview", "Common"));
}

void AlertView::Setup() {
    FullScreenPopupView::Setup();
    auto& dialog = *DialogView();
    _titleLabel = dialog.FindViewByName<Label>("title_label");
    _contentLabel = dialog.FindViewByName<Label>("content_label");
    _leftButton = dialog.FindViewByName<Button>("left_button");
    _rightButton = dialog.FindViewByName<Button>("right_button");
    _buttonSeprator = dialog.FindViewByName<View>("v_sep");
    if (_titleLabel) {
        _titleLabel->SetText(_title);
    }
    if (_contentLabel) {
        _contentLabel->SetText(_content);
    }
    // The alert owns its buttons and they own these listeners, so a strong pointer here would form
    // a cycle and keep the alert alive. The pointer is typed as View, hence the cast after
    // locking.
    const std::weak_ptr<View> weak = weak_from_this();
    if (_leftButton) {
        _leftButton->SetText(_cancelText);
        _leftButton->Root().SetStyle({.color = UlvaneColor::TextRed});
        _leftButton->SetOnClickListener([weak](Button&) {
            if (const auto alert = std::static_pointer_cast<AlertView>(weak.lock())) {
                alert->Tapped(alert->_cancelAction);
            }
        });
    }
    // Presence decides, not content: an empty string still counts as an ok text and keeps both
    // buttons.
    if (_okText) {
        if (_rightButton) {
            _rightButton->SetText(*_okText);
            _rightButton->SetOnClickListener([weak](Button&) {
                if (const auto alert = std::static_pointer_cast<AlertView>(weak.lock())) {
                    alert->Tapped(alert->_okAction);
                }
            });
        }
    } else {
        if (_rightButton) {
            _rightButton->Root().SetStyle({.visibility = Platform::Visibility::Hidden});
        }
        if (_buttonSeprator) {
            _buttonSeprator->Root().SetStyle({.visibility = Platform::Visibility::Hidden});
        }
        // Pinning the right edge to 0 lets the left button take up the space of the hidden one.
        if (_leftButton) {
            _leftButton->Root().SetStyle({.right = Platform::Length::Px(0)});
        }
    }
}

void AlertView::Tapped(const Action& action) {
    if (!IsShowing()) {
        return;  // dismissing: the first tap has acted
    }
    // The action runs from a copy, and the listener's locked pointer keeps the alert alive until
    // it returns, even if the action drops the last other reference.
    if (const auto act = action) {
        act(*this);
    } else {
        Dismiss();
    }
}

}  // namespace Ulvane
