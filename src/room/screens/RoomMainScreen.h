#pragma once
#include "room/screens/ComboGiftOffer.h"

#include <optional>
#include <string>

namespace Ulvane {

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
    // The entrance video's surface and, with `isRcShow`, the welcome text for `name`.
    virtual void ShowRcVideo(bool isShow, std::string name, bool isRcShow) = 0;
};

}  // namespace Ulvane
