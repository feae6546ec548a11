/*
 * Takes a mark typed on the keyboard and hands it to the caller's callback. ShowKeyboard copies
 * the text to the label and sets `_typed`; Submit parses the label only when that flag is set, so
 * the label's initial text is not read as a mark. Range checking waits until Submit, which keeps
 * the popup open on a bad mark.
 */
#include "room/screens/games/MarkView.h"

#include "room/screens/games/PopupTap.h"

#include "platform/toolkit/PointerEvent.h"
#include "ui/ToastDelegate.h"
#include "ui/Window.h"

#include <charconv>

namespace Ulvane {
namespace {

void ShortToast(const std::string& text) {
    if (const auto toasts = ToastDelegate::Current()) {
        toasts->ShowToast(text, ToastDelegate::ShortDuration);
    }
}

}  // namespace

std::optional<int> MarkView::ParseMark(const std::string& text) {
    int mark = 0;
    const auto* end = text.data() + text.size();
    // from_chars skips no blanks and stops at the first character that is not part of the number,
    // so the `rest != end` test refuses trailing text: "7" and "07" give 7, "5a" stops at the a,
    // and "-1" parses but fails the range test.
    const auto [rest, error] = std::from_chars(text.data(), end, mark);
    if (text.empty() || error != std::errc() || rest != end || mark < 0 || mark > 99) {
        return std::nullopt;
    }
    return mark;
}

std::shared_ptr<View> MarkView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_gamemode_mark", std::nullopt));
}

void MarkView::Setup() {
    FullScreenPopupView::Setup();
    _markLabel = DialogView()->FindViewByName<Label>("mark_label");
    if (_markLabel) {
        _markLabel->Root().AddListener(Platform::PointerEventType::Click,
                                       [this](Platform::PointerEvent&) { ShowKeyboard(); });
    }
    // Caption by function: "cancel_button" submits, "sure_button" closes.
    BindPopupTap(*this, "cancel_button", [this](FullScreenPopupView&) { Submit(); });
    BindPopupTap(*this, "sure_button", [](FullScreenPopupView& popup) { popup.Dismiss(); });
}

void MarkView::ShowKeyboard() {
    auto* window = Window::Current();
    if (window == nullptr) {
        return;
    }
    const std::weak_ptr<View> weak = weak_from_this();
    window->ShowKeyboard("", MaxDigits,
                         [weak](std::string text) {
                             const auto view = std::static_pointer_cast<MarkView>(weak.lock());
                             if (!view) {
                                 return;
                             }
                             // An empty entry leaves the earlier text and `_typed` as they were,
                             // so a mark entered before can still be submitted.
                             if (text.empty()) {
                                 ShortToast("请输入0~99!");
                             } else if (view->_markLabel) {
                                 view->_markLabel->SetText(text);
                                 view->_typed = true;
                             }
                         },
                         {});
}

void MarkView::Submit() {
    const auto mark = _typed && _markLabel ? ParseMark(_markLabel->Root().Text()) : std::nullopt;
    if (!mark) {
        ShortToast("打分错误!");
        return;
    }
    if (const auto action = _okAction) {
        action(*mark);
    }
    Dismiss();
}

}  // namespace Ulvane
