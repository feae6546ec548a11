/*
 * Fills a bubble from a received gift and takes it through slide, stay and shrink as a chain of
 * callbacks. Show adds it to the window, the end of the slide posts the wait, the end of the wait
 * calls Shrink, and the end of that calls Destroy and then onComplete. The steps hold weak
 * pointers only, so the chain itself does not keep the bubble alive; Show registers it with
 * ShownViews for that, and Destroy releases it.
 */
#include "stage3d/overlay/BubbleView.h"

#include "foundation/AssetsManager.h"
#include "foundation/ThreadUtils.h"
#include "platform/toolkit/Element.h"
#include "stage3d/overlay/GiftBubbleParts.h"
#include "ui/Animator.h"
#include "ui/ShownViews.h"
#include "ui/Window.h"

namespace Ulvane {

BubbleView::BubbleView(std::shared_ptr<SendGiftData> sendGiftData, const std::string& icon, Package* gifts)
    : View(LoadAsset("layout_bubble_view", DefaultAssetCollector)), SenderData(std::move(sendGiftData)) {
    BubbleContainer = FindViewByName<View>("bubble_container");
    UserIconImageView = FindViewByName<ImageView>("user_icon");
    UserNameLabel = FindViewByName<Label>("user_name_label");
    GiftNameLabel = FindViewByName<Label>("gift_name_label");
    GiftIconImageView = FindViewByName<ImageView>("gift_icon");
    GiftBubbleParts::Fill(SenderData->GiftSendInfo, icon,
                          gifts != nullptr ? *gifts : AssetsManager::Instance().GiftPackage(), *UserIconImageView,
                          *UserNameLabel, *GiftNameLabel, *GiftIconImageView);
    SetAbsolutePosition();
    SetUserInteractionEnabled(false);
    Root().SetStyle({.justifyContent = Platform::Justify::Center, .alignItems = Platform::Align::Center});
}

void BubbleView::Show(std::function<void()> onComplete) {
    auto* window = Window::Current();
    if (window == nullptr || window->RootElement() == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Moved left by its own width before it joins the window, so it does not show at its resting
    // place ahead of the first tween step.
    BubbleContainer->Root().SetStyle({.translateX = Platform::Length::Percent(-100)});
    window->RootElement()->Add(RootPointer());  // last child: in front
    ShownViews::Keep(shared_from_this());
    const std::weak_ptr<View> weak = weak_from_this();
    Animator::OfFloat(-100, 0,
                      [weak](float value) {
                          if (const auto view = std::static_pointer_cast<BubbleView>(weak.lock())) {
                              view->BubbleContainer->Root().SetStyle({.translateX = Platform::Length::Percent(value)});
                          }
                      })
        ->SetDuration(SlideSeconds)
        .OnComplete([weak, onComplete = std::move(onComplete)](Animator&) mutable {
            ThreadUtils::PostOnMainThread(
                [weak, onComplete = std::move(onComplete)]() mutable {
                    // If the bubble is gone by now, the chain ends here and onComplete is not
                    // called.
                    if (const auto view = std::static_pointer_cast<BubbleView>(weak.lock())) {
                        view->Shrink(std::move(onComplete));
                    }
                },
                StaySeconds);
        })
        .Start();
}

void BubbleView::Shrink(std::function<void()> onComplete) {
    const std::weak_ptr<View> weak = weak_from_this();
    Animator::OfFloat(1, 0,
                      [weak](float value) {
                          if (const auto view = std::static_pointer_cast<BubbleView>(weak.lock())) {
                              view->BubbleContainer->Root().SetStyle({.scaleX = value, .scaleY = value});
                          }
                      })
        ->SetDuration(ShrinkSeconds)
        .OnComplete([weak, onComplete = std::move(onComplete)](Animator&) {
            if (const auto view = weak.lock()) {
                view->Destroy();
            }
            // Runs even when the bubble has gone during the shrink, unlike the step after the
            // wait.
            if (onComplete) {
                onComplete();
            }
        })
        .Start();
}

void BubbleView::Destroy() {
    View::Destroy();
    // Comes last, since it may drop the reference that keeps this object alive.
    ShownViews::Release(*this);
}

}  // namespace Ulvane
