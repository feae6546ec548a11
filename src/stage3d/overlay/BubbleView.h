#pragma once
#include "stage3d/SendGiftData.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

class Package;

// A plain gift bubble: the sender, "赠送" and the receiver, and the gift's picture, with no CP
// part and no counter. It slides in over 1.4 s, stays 1 s and shrinks away over 1 s, then
// destroys itself and calls back. The shown bubble keeps itself alive until then. Made with
// `std::make_shared`; main thread; needs the engine's tweens.
class BubbleView : public View {
public:
    static constexpr double SlideSeconds = 1.4;
    static constexpr float StaySeconds = 1;  // real time, on the main-thread queue
    static constexpr double ShrinkSeconds = 1;

    // `icon`: the gift picture under the word "Gift" of `gifts` (the gift package when null).
    BubbleView(std::shared_ptr<SendGiftData> sendGiftData, const std::string& icon, Package* gifts = nullptr);

    // In the current window; without one `onComplete` runs at once.
    void Show(std::function<void()> onComplete);

    std::shared_ptr<View> BubbleContainer;
    std::shared_ptr<ImageView> UserIconImageView;
    std::shared_ptr<Label> UserNameLabel;
    std::shared_ptr<Label> GiftNameLabel;
    std::shared_ptr<ImageView> GiftIconImageView;
    std::shared_ptr<SendGiftData> SenderData;

    void Destroy() override;

private:
    void Shrink(std::function<void()> onComplete);
};

}  // namespace Ulvane
