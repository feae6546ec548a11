/*
 * Plays a picture over a window as a chain of callbacks: the rise animation, a delayed main-thread
 * post, the shrink animation, then the view's destruction and the caller's callback. The callbacks
 * hold the view only weakly, and `ShownViews` holds it from showing until `Destroy`. If the view
 * is gone when the stay ends, the chain stops there and the caller's callback does not run.
 */
#include "stage3d/stage/FlowerView.h"

#include "foundation/ThreadUtils.h"
#include "platform/base/Log.h"
#include "ui/Animator.h"
#include "ui/ShownViews.h"
#include "ui/Window.h"

namespace Ulvane {

using namespace Platform;

FlowerView::FlowerView(const std::string& path, Package* package)
    : View(LoadAsset("layout_flower_view", DefaultAssetCollector)) {
    if (auto* icon = Root().FindByName("icon_image_view")) {
        IconImageView = std::make_shared<ImageView>(icon->shared_from_this());
        IconImageView->SetAssetImage(GetAssetAddress(path, DefaultAssetCollector), nullptr, package);
        icon->SetStyle({.marginBottom = Length::Px(MarginBottom)});
    } else {
        Log::Error("FlowerView: the layout has no \"icon_image_view\"");
    }
    SetAbsolutePosition();
    // The overlay is only decoration, so it takes no input.
    SetUserInteractionEnabled(false);
    Root().SetStyle({.justifyContent = Justify::Center, .alignItems = Align::Center});
}

void FlowerView::Show(std::function<void()> onComplete) {
    if (auto* window = Window::Current()) {
        ShowInWindow(*window, std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void FlowerView::ShowInWindow(Window& window, std::function<void()> onComplete) {
    auto* top = window.RootElement();
    if (top == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Hidden before it joins the window, since the rise sets its scale and opacity only with its
    // first value.
    if (IconImageView) {
        IconImageView->Root().SetStyle({.opacity = 0});
    }
    top->Add(RootPointer());  // the last child is in front
    ShownViews::Keep(shared_from_this());
    const std::weak_ptr<View> weak = weak_from_this();
    // The callback is moved onward at each stage, so this chain can run once only.
    DoShowAnimation([weak, onComplete = std::move(onComplete)]() mutable {
        ThreadUtils::PostOnMainThread(
            [weak, onComplete = std::move(onComplete)]() mutable {
                if (const auto view = std::static_pointer_cast<FlowerView>(weak.lock())) {
                    view->DoHideAnimation(std::move(onComplete));
                }
            },
            static_cast<float>(StaySeconds));
    });
}

void FlowerView::DoShowAnimation(std::function<void()> onComplete) {
    const std::weak_ptr<View> weak = weak_from_this();
    auto rise = Animator::OfFloat(0, 1, [weak](float value) {
        const auto view = std::static_pointer_cast<FlowerView>(weak.lock());
        if (!view || !view->IconImageView) {
            return;
        }
        // Halfway, at 0.5, the margin is 290, the opacity 0.8 and the scale 0.8; at the end the
        // margin is 460 and the scale 1.6. The added 0.3 makes the picture fully opaque from 0.7
        // on.
        view->IconImageView->Root().SetStyle({.marginBottom = Length::Px(Distance * value + MarginBottom),
                                              .opacity = value + 0.3f,
                                              .scaleX = 1.6f * value,
                                              .scaleY = 1.6f * value});
    });
    rise->SetDuration(ShowSeconds).OnComplete([onComplete = std::move(onComplete)](Animator&) {
        if (const auto complete = onComplete) {
            complete();
        }
    });
    rise->Start();
}

void FlowerView::DoHideAnimation(std::function<void()> onComplete) {
    const std::weak_ptr<View> weak = weak_from_this();
    auto shrink = Animator::OfFloat(1, 0, [weak](float value) {
        const auto view = std::static_pointer_cast<FlowerView>(weak.lock());
        if (view && view->IconImageView) {
            // Starts from the scale 1.6 at which the rise ended, so the picture does not jump
            // between the two animations.
            view->IconImageView->Root().SetStyle({.scaleX = 1.6f * value, .scaleY = 1.6f * value});
        }
    });
    shrink->SetDuration(HideSeconds).OnComplete([weak, onComplete = std::move(onComplete)](Animator&) {
        if (const auto view = weak.lock()) {
            view->Destroy();
        }
        // Stands outside the check above: once the shrink has completed, the caller is told even
        // if the view has already gone.
        if (const auto complete = onComplete) {
            complete();
        }
    });
    shrink->Start();
}

void FlowerView::Destroy() {
    View::Destroy();
    // Comes last, because it may drop the last reference to this view; no member may be used after
    // it.
    ShownViews::Release(*this);
}

}  // namespace Ulvane
