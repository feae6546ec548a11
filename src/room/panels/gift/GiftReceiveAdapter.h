#pragma once
#include "room/panels/gift/GiftPanelQueue.h"
#include "room/panels/gift/GiftReceiveItemView.h"
#include "room/panels/gift/GiftSendBackCallback.h"
#include "ui/Adapter.h"

#include <memory>
#include <string>

namespace Ulvane {

// The gifts received in this room, oldest first, each with a send-back button. The callback
// (the screen) is held weakly. Main thread.
class GiftReceiveAdapter : public Adapter<GiftReceiveItemView, ReceivedGift> {
public:
    GiftReceiveAdapter(List<ReceivedGift> giftList, std::weak_ptr<GiftSendBackCallback> callback);

    List<ReceivedGift> DataItems;

    // "送给你 …", with the lucky bag first when the gift came out of one.
    static std::string GiftText(const ReceivedGift& gift);

    std::shared_ptr<GiftReceiveItemView> MakeItem() override;
    void BindItem(GiftReceiveItemView& view, int i) override;
    void UnBindItem(GiftReceiveItemView& /*view*/, int /*i*/) override {}
    List<ReceivedGift> Items() override { return DataItems; }

private:
    std::weak_ptr<GiftSendBackCallback> _callback;
};

}  // namespace Ulvane
