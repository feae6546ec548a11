#include "ui/Toast.h"

#include "foundation/Displayable.h"
#include "foundation/HostServices.h"
#include "foundation/ThreadUtils.h"
#include "ui/Animator.h"
#include "ui/ShownViews.h"
#include "ui/ToastDelegate.h"
#include "ui/Window.h"

#include "platform/base/Log.h"

namespace Ulvane {
namespace {

// What presenters' toasts reach.
class ToastSink final : public ToastDelegate {
public:
    void ShowToast(const std::string& text, double seconds) override { Toast::ShowText(text, seconds); }
    void ShowToast(const std::exception_ptr& error, double /*seconds*/) override { Toast::Show(error); }
};

std::string DescribeFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "an exception of unknown type";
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
        std::make_shared<Toast>(text)->Show(seconds);
    } catch (const std::exception& error) {
        Platform::Log::Error("Toast: cannot show \"{}\": {}", text, error.what());
    }
}

Toast::Toast(std::string_view text) : View(LoadAsset("layout_toast", "Common")) {
    SetAbsolutePosition();
    // Touches pass through the toast, its text included.
    SetUserInteractionEnabled(false);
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
    SetTextOpacity(0);
    top->Add(RootPointer());  // the last child is in front
    ShownViews::Keep(shared_from_this());
    const std::weak_ptr<View> weak = weak_from_this();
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
    View::Destroy();
    ShownViews::Release(*this);
}

}  // namespace Ulvane
