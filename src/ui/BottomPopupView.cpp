#include "ui/BottomPopupView.h"

#include "ui/Animator.h"
#include "ui/UlvaneColor.h"

namespace Ulvane {

BottomPopupView::BottomPopupView(std::shared_ptr<Platform::Element> root) {
    auto color = UlvaneColor::Black;
    color.a = BackdropAlpha;
    Root().SetStyle({.position = Platform::Position::Absolute,
                     .left = Platform::Length::Px(0),
                     .top = Platform::Length::Px(0),
                     .width = Platform::Length::Percent(100),
                     .height = Platform::Length::Percent(100),
                     .backgroundColor = color});
    // The element may outlive this view: the destructor removes the listener.
    _backdropListener =
        Root().AddListener(Platform::PointerEventType::Click, [this](Platform::PointerEvent&) { Dismiss(); });

    _popupRootView = std::make_shared<View>(std::move(root));
    auto& sheet = _popupRootView->Root();
    sheet.AddListener(Platform::PointerEventType::Click,
                      [](Platform::PointerEvent& event) { event.StopPropagation(); });
    sheet.SetStyle({.position = Platform::Position::Absolute,
                    .top = Platform::Length::Percent(100),
                    .width = Platform::Length::Percent(100)});
    AddSubView(_popupRootView);
}

BottomPopupView::BottomPopupView(std::string_view assetPath, std::optional<std::string_view> assetBase)
    : BottomPopupView(LoadAsset(assetPath, assetBase)) {}

BottomPopupView::~BottomPopupView() {
    Root().RemoveListener(_backdropListener);
    if (_slide) {
        _slide->Cancel();
    }
}

void BottomPopupView::Show() {
    if (_slide) {
        _slide->Cancel();
    }
    _slide = Slide(0, -100);
    _slide->Start();
}

void BottomPopupView::Dismiss() {
    if (_isDismissing) {
        return;
    }
    _isDismissing = true;
    if (const auto rising = std::move(_slide)) {
        rising->Cancel();  // the slide down takes over from a slide up in progress
    }
    // Not stored: the tween holds it, and it holds the popup to its end, so that a popup that
    // nobody holds still goes away.
    const auto falling = Slide(-100, 0);
    falling->OnComplete(
        [self = std::static_pointer_cast<BottomPopupView>(shared_from_this())](Animator&) { self->Destroy(); });
    falling->Start();
}

std::shared_ptr<AnimatorOf<float>> BottomPopupView::Slide(float from, float to) {
    auto slide = Animator::OfFloat(from, to, [sheet = _popupRootView->RootPointer()](float v) {
        sheet->SetStyle({.translateX = Platform::Length::Px(0), .translateY = Platform::Length::Percent(v)});
    });
    slide->SetDuration(AnimationSeconds);
    return slide;
}

void BottomPopupView::Destroy() {
    View::Destroy();
}

}  // namespace Ulvane
