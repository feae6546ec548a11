#pragma once
#include "platform/base/Lifetime.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {

class LivebroadcastBubbleView;
class SendGiftData;
class View;

// The column of image-gift bubbles on a room main screen ("image_gift_container"), shared by
// the 3D and the chat-mode screens. Each bubble stacks below the ones shown and leaves the
// column when it starts to hide. Main thread only; the screen owns it, and a bubble that hides
// after the column has gone leaves nothing to remove.
class ImageGiftColumn {
public:
    // `onRemoved` runs after a bubble left the column (the screens withdraw the combo offer).
    explicit ImageGiftColumn(std::function<void()> onRemoved) : _onRemoved(std::move(onRemoved)) {}
    // The screen's element once its layout has loaded; none before.
    void SetContainer(std::shared_ptr<View> container) { _container = std::move(container); }

    // Shows a bubble for the job with the gift picture `imgname`; `completed` runs when it starts
    // to hide, or at once when there is no column or no window.
    void Show(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
              std::function<void(LivebroadcastBubbleView&)> completed);
    void Remove(LivebroadcastBubbleView& bubble);
    std::vector<std::shared_ptr<LivebroadcastBubbleView>> Views() const;

private:
    std::shared_ptr<View> _container;
    std::function<void()> _onRemoved;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
