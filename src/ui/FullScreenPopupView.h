#pragma once
#include "ui/View.h"

#include <memory>
#include <utility>

namespace Ulvane {

// A centred dialog over a light backdrop. `Show` puts the popup on top of the current window
// and grows the dialog into place over 0.2 s (scale 1.3 to 1, opacity 0.5 to 1, backdrop to
// black at 0.3); `Dismiss` shrinks and fades it over 0.2 s and destroys the popup, once.
// Nothing under the popup receives a tap; with `Cancelable` a tap anywhere in it that no
// control stops dismisses it. Made with `Create`, which makes the dialog of the most-derived
// class (`CreateDialogView`) before it returns. From `Show` until it destroys itself the popup
// keeps itself alive. Main thread only; the animations need the engine's tweens.
class FullScreenPopupView : public View {
public:
    static constexpr double AnimationSeconds = 0.2;
    static constexpr float BackdropAlpha = 0.3F;

    template <typename T, typename... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto popup = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<FullScreenPopupView&>(*popup).Setup();
        return popup;
    }

    // Public for `std::make_shared`; use `Create`.
    explicit FullScreenPopupView(bool isgarden = false);
    ~FullScreenPopupView() override;

    bool Cancelable() const { return _cancelable; }
    void SetCancelable(bool cancelable) { _cancelable = cancelable; }
    const std::shared_ptr<View>& DialogView() const { return _dialogView; }
    bool IsGarden() const { return _isGarden; }
    // True until `Dismiss` has been called, also before `Show`.
    bool IsShowing() const { return !_isDismissing; }

    // Nothing when no window is current: the popup stays unshown.
    virtual void Show();
    virtual void Dismiss();
    // A plain view by default.
    virtual std::shared_ptr<View> CreateDialogView();
    // Adds it as a sub view by default.
    virtual void AddDialogView(std::shared_ptr<View> dialogView);

    void Destroy() override;

protected:
    // The second phase of construction: makes and adds the dialog. Subclasses that set up
    // more call this first.
    virtual void Setup();

private:
    void Apply(float scale, float alpha, float backdrop);

    bool _cancelable = false;
    std::shared_ptr<View> _dialogView;
    bool _isDismissing = false;
    bool _isGarden = false;
    int _clickListener = 0;
};

}  // namespace Ulvane
