/*
 * Shows a short text over the current window and takes it away again. ShowFlower builds the toast,
 * and Show attaches it, starts the fade-in and posts the fade-out for later. The end of the
 * fade-out destroys the toast, and the delayed steps hold only weak references to it.
 */
#include "garden/Toast_flower.h"

#include "foundation/ThreadUtils.h"
#include "ui/Animator.h"
#include "ui/ShownViews.h"
#include "ui/Window.h"

#include "platform/base/Log.h"

#include <exception>
#include <string>

namespace Ulvane {

void Toast_flower::ShowFlower(std::string_view content, double duration) {
    if (Window::Current() == nullptr) {
        return;
    }
    // The constructor throws when the layout is missing; caught here, that costs the caller a log
    // line and no toast.
    try {
        std::make_shared<Toast_flower>(content)->Show(duration);
    } catch (const std::exception& error) {
        Platform::Log::Error("Toast_flower: cannot show \"{}\": {}", content, error.what());
    }
}

Toast_flower::Toast_flower(std::string_view content) : View(LoadAsset("layout_toast_flower", "Garden")) {
    SetAbsolutePosition();
    SetUserInteractionEnabled(false);
    Root().SetStyle({.justifyContent = Platform::Justify::Center, .alignItems = Platform::Align::Center});
    if (auto* body = Root().FindByName("body")) {
        _body = body->shared_from_this();
        _body->SetPicking(Platform::PickingMode::Ignore);
    }
    if (auto* text = Root().FindByName("content")) {
        text->SetPicking(Platform::PickingMode::Ignore);
        text->SetText(std::string(content));
    } else {
        Platform::Log::Error("Toast_flower: the layout has no \"content\"");
    }
}

void Toast_flower::Show(double duration) {
    auto* window = Window::Current();
    auto* top = window != nullptr ? window->RootElement() : nullptr;
    if (top == nullptr) {
        return;
    }
    top->Add(RootPointer());
    // ShowFlower holds the toast only in a temporary pointer, so without this it would be gone on
    // return and the weak references below would find nothing.
    ShownViews::Keep(shared_from_this());
    Fade(0, 1, false);
    const std::weak_ptr<View> weak = weak_from_this();
    // The delay runs from the start of the fade-in: with a `duration` of 1 the fade-out begins at
    // about 1.3 s and ends at about 1.6 s.
    ThreadUtils::PostOnMainThread(
        [weak] {
            if (const auto toast = std::static_pointer_cast<Toast_flower>(weak.lock())) {
                toast->Fade(1, 0, true);
            }
        },
        static_cast<float>(FadeSeconds + duration));
}

void Toast_flower::Fade(float from, float to, bool destroy) {
    const std::weak_ptr<View> weak = weak_from_this();
    if (_body) {
        _body->SetStyle({.opacity = from});
    }
    auto fade = Animator::OfFloat(from, to, [weak](float opacity) {
        if (const auto toast = std::static_pointer_cast<Toast_flower>(weak.lock()); toast && toast->_body) {
            toast->_body->SetStyle({.opacity = opacity});
        }
    });
    fade->SetDuration(FadeSeconds).OnComplete([weak, destroy](Animator&) {
        // Only the fade-out passes `destroy`; the fade-in leaves the toast up.
        if (const auto toast = weak.lock(); toast && destroy) {
            toast->Destroy();
        }
    });
    fade->Start();
}

void Toast_flower::Destroy() {
    View::Destroy();
    // Comes last, because it gives up the reference taken in Show.
    ShownViews::Release(*this);
}

}  // namespace Ulvane
