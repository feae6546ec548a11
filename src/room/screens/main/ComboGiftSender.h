#pragma once
#include "room/core/OutfitCmdData.h"
#include "room/screens/ComboGiftOffer.h"

#include "foundation/EventReportBody.h"
#include "platform/base/Task.h"

#include <functional>

namespace Ulvane {

// The combo button's resend of the last gift the user sent, shared by both room main screens.
// Nothing is shown either way: the gift comes back through the gift queue when the server
// announces it. Each resend ends in one event report whose `succeed` says whether the back end
// took the gift; a refusal reports its message. Main thread.
class ComboGiftSender {
public:
    // Where the reports go; `EventReport::Report` unless a test replaces it.
    using Reporter = std::function<void(EventReportBody)>;
    explicit ComboGiftSender(Reporter reporter = {});

    // An outfit gift goes out as an outfit gift (price and expiry 0), any other as a gift.
    Platform::Task<> Send(int roomId, ComboGiftOffer offer);
    Platform::Task<> SendComboGift(int roomId, int giftId, int sendId, int receiveId);
    Platform::Task<> SendClothesGift(int roomId, int giftId, int receiveId, OutfitCmdData outfitdata);
    // The live room's resend: an outfit as above, any other gift as a live gift.
    Platform::Task<> SendLive(int roomId, ComboGiftOffer offer);
    Platform::Task<> SendLiveComboGift(int roomId, int giftId, int receiveId);

private:
    Reporter _reporter;
};

}  // namespace Ulvane
