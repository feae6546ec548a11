/*
 * Shows short messages as views in a named column under the window's root element. A shown toast
 * fades in, waits on the main-thread queue, fades out and destroys itself, each stage starting the
 * next from its completion. `ShownViews` owns the toast from `ShowInWindow` until `Destroy`, while
 * the callbacks between hold it weakly. `Destroy` also keeps the column in order, putting spacers
 * where toasts stood and removing the column once nothing is left in it.
 */
#include "ui/Toast.h"

#include "foundation/Displayable.h"
#include "foundation/HostServices.h"
#include "foundation/ThreadUtils.h"
#include "ui/Animator.h"
#include "ui/ShownViews.h"
#include "ui/ToastDelegate.h"
#include "ui/Window.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <iterator>

namespace Ulvane {
namespace {

// What presenters' toasts reach.
class ToastSink final : public ToastDelegate {
public:
    void ShowToast(const std::string& text, double seconds) override { Toast::ShowText(text, seconds); }
    void ShowToast(const std::exception_ptr& error, double /*seconds*/) override { Toast::Show(error); }
};

// Rethrowing is how the exception behind the pointer is reached. `error` must not be null, which
// the caller checks.
std::string DescribeFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

// Toasts of one window stand in a column that starts where a lone one-line toast is centred,
// so that toasts shown close together stack downwards instead of covering each other.
constexpr std::string_view ColumnName = "toast_column";
constexpr std::string_view SpacerName = "toast_spacer";
// The column's top edge is at 50 % and is pulled up by this much. In a window 800 units high it
// starts at 380, so a toast 40 high spans 380 to 420, around the middle.
constexpr float OneLineHalfHeight = 20;
constexpr float Gap = 8;

Platform::Element& ColumnIn(Platform::Element& top) {
    std::shared_ptr<Platform::Element> column;
    // The column is found by name on each call instead of being remembered, so every window gets
    // its own.
    for (const auto& child : top.Children()) {
        if (child->Name() == ColumnName) {
            column = child;
        }
    }
    if (!column) {
        column = Platform::Element::Create();
        column->SetName(std::string(ColumnName));
        // The column is as wide as the window and would otherwise catch touches beside the toasts.
        column->SetPicking(Platform::PickingMode::Ignore);
        column->SetStyle({.position = Platform::Position::Absolute,
                          .left = Platform::Length::Px(0),
                          .top = Platform::Length::Percent(50),
                          .width = Platform::Length::Percent(100),
                          .flexDirection = Platform::FlexDirection::Column,
                          .alignItems = Platform::Align::Center,
                          .rowGap = Platform::Length::Px(Gap),
                          .marginTop = Platform::Length::Px(-OneLineHalfHeight)});
    }
    top.Add(column);  // in front of whatever was added since
    return *column;
}

// Spacers at the end of the column hold no toast below them any more.
void DropTrailingSpacers(Platform::Element& column) {
    // With toasts A, B and C, if B goes first the column is A, spacer, C. When C goes, the spacer
    // is last and is dropped too, leaving A. A spacer with a toast below it stays.
    while (!column.Children().empty() && column.Children().back()->Name() == SpacerName) {
        column.Children().back()->RemoveFromParent();
    }
    if (column.Children().empty()) {
        column.RemoveFromParent();
    }
}

}  // namespace

void Toast::Install() {
    static const auto sink = std::make_shared<ToastSink>();
    ToastDelegate::Install(sink);
    HostServices::SetBusinessErrorToast([](std::string message) {
        if (message.empty()) {
            return;
        }
        // The callback may run on another thread, so the task owns the message: `Show` takes only
        // a view of it, and the text must last until the main thread gets there.
        ThreadUtils::RunOnMainThread([message = std::move(message)] { Show(message); });
    });
}

void Toast::Show(std::string_view text, Duration duration) {
    ShowText(text, Seconds(duration));
}

void Toast::GardenShow(std::string_view text, Duration duration) {
    Show(text, duration);
}

void Toast::Show(const Displayable& displayable, Duration duration) {
    Show(displayable.DisplayedMessage(), duration);
}

void Toast::Show(const std::exception_ptr& error, Duration /*duration*/) {
    if (error) {
        Platform::Log::Info("Toast: a failure is not shown: {}", DescribeFailure(error));
    }
}

void Toast::ShowText(std::string_view text, double seconds) {
    if (text.empty() || Window::Current() == nullptr) {
        return;
    }
    try {
        // The toast must be made as a shared object, because showing it calls `shared_from_this`.
        // The constructor throws when the layout is missing; the handler below turns that into a
        // log line, so a caller does not fail over a toast.
        std::make_shared<Toast>(text)->Show(seconds);
    } catch (const std::exception& error) {
        Platform::Log::Error("Toast: cannot show \"{}\": {}", text, error.what());
    }
}

Toast::Toast(std::string_view text) : View(LoadAsset("layout_toast", "Common")) {
    SetAbsolutePosition();
    // Touches pass through the toast, its text included.
    SetUserInteractionEnabled(false);
    // Without this element `_textElement` stays null and `SetTextOpacity` does nothing, but the
    // toast still runs through its stages and is destroyed.
    if (auto* content = Root().FindByName("content")) {
        _textElement = content->shared_from_this();
        _textElement->SetPicking(Platform::PickingMode::Ignore);
        _textElement->SetText(std::string(text));
    } else {
        Platform::Log::Error("Toast: the layout has no \"content\"");
    }
    Root().SetStyle({.justifyContent = Platform::Justify::Center, .alignItems = Platform::Align::Center});
}

void Toast::Show(double seconds) {
    if (auto* window = Window::Current()) {
        ShowInWindow(*window, seconds);
    }
}

void Toast::ShowInWindow(Window& window, double seconds) {
    auto* top = window.RootElement();
    if (top == nullptr) {
        return;
    }
    // Set before the toast joins the window, so that it cannot appear at full opacity ahead of the
    // fade's first step.
    SetTextOpacity(0);
    // In the column the toast is as large as its text, not the whole window.
    Root().SetStyle({.position = Platform::Position::Relative,
                     .width = Platform::Length::Auto(),
                     .height = Platform::Length::Auto()});
    ColumnIn(*top).Add(RootPointer());
    // Without this the toast would be freed when `ShowText` returns, as all that follows holds
    // only weak pointers. `Destroy` is the counterpart that lets go.
    ShownViews::Keep(shared_from_this());
    const std::weak_ptr<View> weak = weak_from_this();
    // The hold is counted from the end of the fade in, so a short toast lasts 0.4 + 1.5 + 0.4 =
    // 2.3 seconds in all.
    DoShowAnimation([weak, seconds] {
        ThreadUtils::PostOnMainThread(
            [weak] {
                if (const auto toast = std::static_pointer_cast<Toast>(weak.lock())) {
                    toast->DoHideAnimation();
                }
            },
            static_cast<float>(seconds));
    });
}

void Toast::DoShowAnimation(std::function<void()> onComplete) {
    const std::weak_ptr<View> weak = weak_from_this();
    auto fade = Animator::OfFloat(0, 1, [weak](float opacity) {
        if (const auto toast = std::static_pointer_cast<Toast>(weak.lock())) {
            toast->SetTextOpacity(opacity);
        }
    });
    // `onComplete` is called whether or not the toast still exists, so it must check that itself,
    // as the one from `ShowInWindow` does.
    fade->SetDuration(FadeSeconds).OnComplete([onComplete = std::move(onComplete)](Animator&) {
        if (const auto complete = onComplete) {
            complete();
        }
    });
    fade->Start();
}

void Toast::DoHideAnimation() {
    const std::weak_ptr<View> weak = weak_from_this();
    auto fade = Animator::OfFloat(1, 0, [weak](float opacity) {
        if (const auto toast = std::static_pointer_cast<Toast>(weak.lock())) {
            toast->SetTextOpacity(opacity);
        }
    });
    fade->SetDuration(FadeSeconds).OnComplete([weak](Animator&) {
        // This strong pointer keeps the toast alive while `Destroy` gives up the reference in
        // `ShownViews`.
        if (const auto toast = weak.lock()) {
            toast->Destroy();
        }
    });
    fade->Start();
}

void Toast::SetTextOpacity(float opacity) {
    if (_textElement) {
        _textElement->SetStyle({.opacity = opacity});
    }
}

void Toast::Destroy() {
    // A toast that goes while newer ones show below it leaves its place empty, so that none
    // of them moves; the places go once the last toast below them has gone.
    auto* column = Root().Parent();
    if (column != nullptr && column->Name() == ColumnName) {
        const auto& children = column->Children();
        const auto self =
            std::find_if(children.begin(), children.end(), [&](const auto& child) { return child.get() == &Root(); });
        // The last toast in the column needs no spacer, since nothing below it could move.
        if (self != children.end() && std::next(self) != children.end()) {
            auto spacer = Platform::Element::Create();
            spacer->SetName(std::string(SpacerName));
            spacer->SetPicking(Platform::PickingMode::Ignore);
            // Takes the height from the toast's last layout and must not shrink. For a toast 40
            // high, the spacer and the gap of 8 keep the next one 48 below this one's top.
            spacer->SetStyle({.height = Platform::Length::Px(Root().LayoutRect().height), .flexShrink = 0});
            // Goes in at the toast's own index, just ahead of it. The iterators point into the
            // live child list, so they are not used after this.
            column->Insert(static_cast<std::size_t>(self - children.begin()), std::move(spacer));
        }
    }
    // Taken before the view is destroyed, while the parent can still be reached. The shared
    // pointer also keeps the column valid when dropping the spacers detaches it from the window.
    const auto keep = column != nullptr ? column->shared_from_this() : nullptr;
    View::Destroy();
    if (keep && keep->Name() == ColumnName) {
        DropTrailingSpacers(*keep);
    }
    // Must stay last: it may give up the final reference to this toast, so no member may be
    // touched after it.
    ShownViews::Release(*this);
}

}  // namespace Ulvane
