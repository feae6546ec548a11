#pragma once
#include "ui/View.h"

#include "platform/base/Lifetime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {

class LivebroadcastBubbleView;
class SendGiftData;

// The column of image gift bubbles that both room main screens show ("image_gift_container"):
// each new bubble 50 units below those on show; a bubble that starts to hide is released and
// removed, then `removed` runs (the screens withdraw the combo offer). Bubbles end with the
// column's owner, whose lifetime is given. Main thread only.
class ImageGiftColumn {
public:
    ImageGiftColumn(const Platform::Lifetime& owner, std::function<void()> removed);

    // `container` may be null: every bubble then completes at once.
    void SetContainer(std::shared_ptr<View> container) { _container = std::move(container); }
    void Show(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
              std::function<void(LivebroadcastBubbleView&)> completed);
    void Remove(LivebroadcastBubbleView& bubble);
    // Oldest first.
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> Bubbles() const;

private:
    std::weak_ptr<void> _alive;
    std::function<void()> _removed;
    std::shared_ptr<View> _container;
};

}  // namespace Ulvane
