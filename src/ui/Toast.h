#pragma once
#include "ui/View.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ulvane {

class Displayable;
class Window;

// A short text (the layout "layout_toast" of the common package) that fades in over the
// current window in 0.4 s, holds, and fades out in 0.4 s, without taking touches. Each call
// makes its own toast, each with its own hold. A window's toasts stand in one column in front
// of everything else, a lone one-line toast at the window's middle and newer ones below the
// older; a toast that goes leaves its place empty while newer ones show, so no toast moves.
// The hold runs on the main-thread queue's delay (`ThreadUtils`). A shown toast keeps itself
// alive until it has faded out and destroyed itself. Main thread only.
class Toast : public View {
public:
    enum class Duration { Long = 0, Short = 1 };
    static constexpr double FadeSeconds = 0.4;
    static constexpr double LongSeconds = 3;
    static constexpr double ShortSeconds = 1.5;

    // Nothing for an empty text, or when no window is current. A missing layout is logged.
    static void Show(std::string_view text, Duration duration = Duration::Short);
    // The same, holding `seconds`.
    static void ShowText(std::string_view text, double seconds);
    // The garden's screens call this one; the same toast.
    static void GardenShow(std::string_view text, Duration duration = Duration::Short);
    static void Show(const Displayable& displayable, Duration duration = Duration::Short);
    // Shows nothing and only logs: a refusal of the back end was toasted when it was made,
    // and other failures carry no text meant for the user.
    static void Show(const std::exception_ptr& error, Duration duration = Duration::Short);

    // Makes toasts the sink of presenters' toasts (`ToastDelegate`) and of the foundation's
    // refusals (`HostServices::SetBusinessErrorToast`), which may come from any thread and are
    // shown through the main thread.
    static void Install();

    // Loads the layout; throws `Platform::AssetException` when it is missing.
    explicit Toast(std::string_view text);

    static double Seconds(Duration duration) { return duration == Duration::Long ? LongSeconds : ShortSeconds; }
    void Show(Duration duration) { Show(Seconds(duration)); }
    // Holds for `seconds` between the fades, in the current window; dropped without one.
    void Show(double seconds);
    void ShowInWindow(Window& window, double seconds);
    void DoShowAnimation(std::function<void()> onComplete);
    void DoHideAnimation();

    void Destroy() override;

private:
    void SetTextOpacity(float opacity);

    std::shared_ptr<Platform::Element> _textElement;
};

}  // namespace Ulvane
