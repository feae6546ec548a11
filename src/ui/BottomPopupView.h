#pragma once
#include "ui/BottomPopup.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Ulvane {

template <typename T>
class AnimatorOf;

// A bottom sheet: a full-screen backdrop (black at 0.65) with the sheet, the content element,
// waiting just below its lower edge. `Show` slides the sheet up over 0.3 s; a tap on the
// backdrop, or `Dismiss`, slides it down over 0.3 s and then destroys the popup (once: later
// calls do nothing). Taps inside the sheet never reach the backdrop. The sheet's height is
// the subclass's. The screen that shows it (`BaseViewController::ShowBottomPopupView`) holds
// it; subclasses override `Destroy` to destroy the screen they host, then call this one.
// Made with `std::make_shared`. Main thread only; the slides need the engine's tweens.
class BottomPopupView : public View, public BottomPopup {
public:
    static constexpr double AnimationSeconds = 0.3;
    static constexpr float BackdropAlpha = 0.65F;

    // `root` is the sheet's content element.
    explicit BottomPopupView(std::shared_ptr<Platform::Element> root);
    // The layout `assetPath` under the package word `assetBase` (see `View::LoadAsset`) as the content.
    explicit BottomPopupView(std::string_view assetPath, std::optional<std::string_view> assetBase = std::nullopt);
    ~BottomPopupView() override;

    // The sheet.
    const std::shared_ptr<View>& PopupRootView() const { return _popupRootView; }

    View& PopupView() override { return *this; }
    void Show() override;
    void Dismiss();
    bool IsDismissing() const { return _isDismissing; }

    void Destroy() override;

private:
    std::shared_ptr<AnimatorOf<float>> Slide(float from, float to);

    std::shared_ptr<View> _popupRootView;
    bool _isDismissing = false;
    int _backdropListener = 0;
    std::shared_ptr<AnimatorOf<float>> _slide;
};

}  // namespace Ulvane
