/*
 * Stacks gift bubbles in a container view and takes each out again when its completion fires. The
 * container's subviews are the only record of what is shown: the position of a new bubble and the
 * returned list are both read from them.
 */
#include "room/screens/main/ImageGiftColumn.h"

#include "stage3d/overlay/LivebroadcastBubbleView.h"

#include "ui/View.h"
#include "ui/Window.h"

#include "platform/toolkit/Element.h"

#include <utility>

namespace Ulvane {

void ImageGiftColumn::Show(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                           std::function<void(LivebroadcastBubbleView&)> completed) {
    auto bubble = std::make_shared<LivebroadcastBubbleView>(std::move(sendGiftData), std::move(imgname), false);
    if (!_container || Window::Current() == nullptr) {
        if (completed) {
            // With nowhere to show the bubble the job is still told it is done, or it would wait
            // for a hide that never comes.
            completed(*bubble);
        }
        return;
    }
    // Counted before the new bubble is added, so it does not count itself: with two bubbles shown,
    // its top is 100 px.
    const auto below = static_cast<float>(Views().size());
    bubble->Root().SetStyle({.position = Platform::Position::Absolute,
                             .left = Platform::Length::Px(0),
                             .top = Platform::Length::Px(50 * below)});
    // The completion is the job's and runs even when the column has gone.
    auto remove = _lifetime.Bind([this](LivebroadcastBubbleView& shown) { Remove(shown); });
    bubble->Show(
        [remove = std::move(remove), completed = std::move(completed)](LivebroadcastBubbleView& shown) mutable {
            // The column lets go of the bubble first, so the job's completion already finds it
            // removed.
            remove(shown);
            if (completed) {
                completed(shown);
            }
        });
    // The bubble shows itself on the window; it belongs in the gift column.
    _container->AddSubView(bubble);
}

void ImageGiftColumn::Remove(LivebroadcastBubbleView& bubble) {
    bubble.Release();
    // The parent check skips a bubble that is not in this column; `_onRemoved` below runs either
    // way.
    if (_container && bubble.SuperView() == _container) {
        _container->RemoveSubView(bubble);
    }
    if (_onRemoved) {
        _onRemoved();
    }
}

std::vector<std::shared_ptr<LivebroadcastBubbleView>> ImageGiftColumn::Views() const {
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> bubbles;
    if (_container) {
        for (const auto& sub : _container->SubViews()) {
            if (sub->SuperView() != _container) {
                continue;
            }
            // Other kinds of subview fail the cast and are left out.
            if (auto bubble = std::dynamic_pointer_cast<LivebroadcastBubbleView>(sub)) {
                bubbles.push_back(std::move(bubble));
            }
        }
    }
    return bubbles;
}

}  // namespace Ulvane
