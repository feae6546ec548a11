/*
 * Shows a dialog centred in a full-size root element and animates it in and out. Creation runs the
 * constructor and then the setup step that adds the dialog; showing attaches the root to the
 * window and registers the popup with the shown views. Both animations feed a progress from 0 to 1
 * into one styling function. Dismissal raises a flag that silences the growing tween, and its end
 * destroys the popup, which also ends the registration.
 */
#include "ui/FullScreenPopupView.h"

#include "ui/Animator.h"
#include "ui/ShownViews.h"
#include "ui/UlvaneColor.h"
#include "ui/Window.h"

namespace Ulvane {

FullScreenPopupView::FullScreenPopupView(bool isgarden) : _isGarden(isgarden) {
    Root().SetStyle({.position = Platform::Position::Absolute,
                     .left = Platform::Length::Px(0),
                     .top = Platform::Length::Px(0),
                     .width = Platform::Length::Percent(100),
                     .height = Platform::Length::Percent(100),
                     .flexDirection = Platform::FlexDirection::Column,
                     .justifyContent = Platform::Justify::Center,
                     .alignItems = Platform::Align::Center});
    // The element may outlive this view: the destructor removes the listener.
    _clickListener = Root().AddListener(Platform::PointerEventType::Click, [this](Platform::PointerEvent& event) {
        if (_cancelable) {
            Dismiss();
        }
        // Stopped even when the popup is not cancelable, so the click goes no further up the tree.
        event.StopPropagation();
    });
}

FullScreenPopupView::~FullScreenPopupView() {
    Root().RemoveListener(_clickListener);
}

void FullScreenPopupView::Setup() {
    // Virtual, so it is called here and not in the constructor, where an override in a subclass
    // would not be reached.
    _dialogView = CreateDialogView();
    AddDialogView(_dialogView);
}

std::shared_ptr<View> FullScreenPopupView::CreateDialogView() {
    return std::make_shared<View>();
}

void FullScreenPopupView::AddDialogView(std::shared_ptr<View> dialogView) {
    AddSubView(std::move(dialogView));
}

void FullScreenPopupView::Apply(float scale, float alpha, float backdrop) {
    if (_dialogView) {
        _dialogView->Root().SetStyle({.opacity = alpha, .scaleX = scale, .scaleY = scale});
    }
    auto color = UlvaneColor::Black;
    color.a = backdrop;
    Root().SetStyle({.backgroundColor = color});
}

void FullScreenPopupView::Show() {
    auto* window = Window::Current();
    auto* top = window != nullptr ? window->RootElement() : nullptr;
    if (top == nullptr) {
        return;
    }
    // Sets the starting look before the element joins the window, so the dialog does not appear at
    // full size first.
    Apply(1.3F, 0.5F, 0);
    top->Add(RootPointer());
    ShownViews::Keep(shared_from_this());
    const std::weak_ptr<View> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<FullScreenPopupView>(weak.lock()); };
    auto grow = Animator::OfFloat(0, 1, [self](float p) {
        // Once dismissal has begun, a growing tween that is still running must not overwrite the
        // shrinking one's styles.
        if (const auto popup = self(); popup && !popup->_isDismissing) {
            // Halfway, at p = 0.5: scale 1.15, opacity 0.75, backdrop 0.15.
            popup->Apply(1.3F - 0.3F * p, 0.5F + 0.5F * p, BackdropAlpha * p);
        }
    });
    grow->SetDuration(AnimationSeconds).OnComplete([self](Animator&) {
        if (const auto popup = self(); popup && !popup->_isDismissing) {
            popup->Apply(1, 1, BackdropAlpha);
        }
    });
    grow->Start();
}

void FullScreenPopupView::Dismiss() {
    if (_isDismissing) {
        return;
    }
    // Set before the tween starts, so a second tap during the animation returns above.
    _isDismissing = true;
    // The tween holds the popup to its end, also one that was never shown.
    const auto popup = std::static_pointer_cast<FullScreenPopupView>(shared_from_this());
    auto shrink = Animator::OfFloat(0, 1, [popup = std::weak_ptr(popup)](float p) {
        if (const auto self = popup.lock()) {
            // Starts from scale 1 and full opacity however far the growth had got; at p = 0.5 the
            // scale is 0.8 and the opacity 0.5.
            self->Apply(1 - 0.4F * p, 1 - p, BackdropAlpha - BackdropAlpha * p);
        }
    });
    shrink->SetDuration(AnimationSeconds).OnComplete([popup](Animator&) {
        popup->Apply(0.6F, 0, 0);
        popup->Destroy();
    });
    shrink->Start();
}

void FullScreenPopupView::Destroy() {
    View::Destroy();
    // Comes last because it may give up a reference that keeps this popup alive.
    ShownViews::Release(*this);
}

}  // namespace Ulvane
