#pragma once
#include "room/screens/ComboGiftOffer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {

class LivebroadcastBubbleView;
class SendGiftData;

// What the karaoke scene forwards to whichever room main screen is open (the 3D one or the
// chat-mode one): the chat keyboard, the combo resend offer and the entrance video's surface.
// The scene holds the screens weakly. Main thread only.
class RoomMainScreen {
public:
    virtual ~RoomMainScreen() = default;
    // Opens the chat keyboard with `userInfo` (a mention, or empty).
    virtual void ShowKeyBoard(std::string userInfo) = 0;
    // Offers the resend of `offer` ("combogift" displayed) when `isshow`, else withdraws it.
    virtual void ShowComboGift(std::optional<ComboGiftOffer> offer, bool isshow) = 0;
    // Image gift bubbles: one more below those on show; `completed` runs once, when it starts
    // to hide.
    virtual void ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                               std::function<void(LivebroadcastBubbleView&)> completed) = 0;
    virtual void RemoveImageGiftView(LivebroadcastBubbleView& bubble) = 0;
    // The bubbles on show, oldest first.
    virtual std::vector<std::shared_ptr<LivebroadcastBubbleView>> GetImageGiftViews() const = 0;
    // The entrance video's surface and, with `isRcShow`, the welcome text for `name`.
    virtual void ShowRcVideo(bool isShow, std::string name, bool isRcShow) = 0;
};

}  // namespace Ulvane
