#pragma once
#include "stage3d/SendGiftData.h"

#include "platform/base/Lifetime.h"
#include "platform/base/MainScheduler.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {

class Package;

// Where a bubble's pictures come from; null members take the asset manager's packages.
struct BubblePictures {
    Package* common = nullptr;  // the digit sprites and CP badges
    Package* gift = nullptr;    // the gift pictures
};

// The image-gift bubble: sender, "赠送" receiver, the gift's picture, an optional CP partner,
// and a combo counter x2, x3 … drawn with the digit sprites of "livebroadcastnumber". It slides
// in over 0.5 s, pops its counter over 0.3 s at each repeated send, and hides 5 s after the
// slide or the last pop: the hide callback runs first, then it shrinks for 0.5 s and destroys
// itself. Made with `std::make_shared`; main thread; needs the engine's tweens.
class LivebroadcastBubbleView : public View {
public:
    using Completion = std::function<void(LivebroadcastBubbleView&)>;

    // `icon`: the gift package picture under the word "Gift"; `isLive` in the live room.
    LivebroadcastBubbleView(std::shared_ptr<SendGiftData> sendGiftData, std::string icon, bool isLive,
                            BubblePictures pictures = {});

    // Shows the bubble in the current window; without one, `onComplete` runs at once.
    void Show(Completion onComplete);
    // One more send: counts it, shows the counter with a pop, and restarts the hide timer with
    // `onComplete` as the hide callback.
    void ShowCombonumber(Completion onComplete);
    bool IsMyselfSendGift(int sendid, int giftid, int receiveid) const;
    // (Re)starts the hide timer; the latest callback is the one called.
    void DelayHideUI(Completion onComplete);
    // Drops the pictures and the timer.
    void Release();

    // The counter's rich text: the sign and one sprite tag per digit; "" below 2.
    static std::string ComboText(int count);
    // The sprite names a counter text shows, in order ("x", "1", "0").
    static std::vector<std::string> ComboSprites(const std::string& text);

    std::shared_ptr<View> BubbleContainer;
    std::shared_ptr<ImageView> UserIconImageView;
    std::shared_ptr<ImageView> UserIconCpImageView;
    std::shared_ptr<ImageView> CpLevelImageView;
    std::shared_ptr<View> Container;
    std::shared_ptr<Label> UserNameLabel;
    std::shared_ptr<Label> GiftNameLabel;
    std::shared_ptr<Label> NumberLabel;
    std::shared_ptr<ImageView> GiftIconImageView;
    int CurrComboNumber = 0;
    int SenderId = 0;
    int GiftId = 0;
    int ReceiveId = 0;
    float DelayClearImage = 5;
    std::shared_ptr<SendGiftData> SenderData;

    // The counter as rich text; "" until the second send.
    const std::string& NumberText() const { return _numberText; }
    // Whether the hide has begun; a hidden bubble is never counted again.
    bool IsHiding() const { return _hiding; }

private:
    void Hide();
    void ShowNumber(const std::string& text);

    std::string _numberText;
    Package& Common() const;

    BubblePictures _pictures;
    Completion _onHide;
    bool _hiding = false;
    bool _popping = false;
    Platform::Timer _delay;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
