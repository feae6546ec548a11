/*
 * Fills the received-gift rows from DataItems. BindItem turns one ReceivedGift into picture, name,
 * gift line and local time, and points the button at the sender. The tap goes through a weakly
 * held callback, so a row that outlives its screen does nothing.
 */
#include "room/panels/gift/GiftReceiveAdapter.h"

#include "room/panels/song/SheetViews.h"
#include "ui/StringExtension.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

namespace Ulvane {

GiftReceiveAdapter::GiftReceiveAdapter(List<ReceivedGift> giftList, std::weak_ptr<GiftSendBackCallback> callback)
    : DataItems(std::move(giftList)), _callback(std::move(callback)) {}

std::string GiftReceiveAdapter::GiftText(const ReceivedGift& gift) {
    // A gift "B" from the bag "A" reads "A 送给你 B", both names coloured; without a bag it reads
    // "送给你 B".
    if (gift.GiftData.lucky_bag) {
        return fmt::format("<color=#FF9211>{}</color> 送给你 <color=#FF9211>{}</color>", gift.GiftData.lucky_bag->name,
                           gift.name);
    }
    return fmt::format("送给你 <color=#FF9211>{}</color>", gift.name);
}

std::shared_ptr<GiftReceiveItemView> GiftReceiveAdapter::MakeItem() {
    return std::make_shared<GiftReceiveItemView>();
}

void GiftReceiveAdapter::BindItem(GiftReceiveItemView& view, int i) {
    // An index outside the current list leaves the row as it was.
    if (i < 0 || static_cast<std::size_t>(i) >= DataItems.size()) {
        return;
    }
    const auto& gift = DataItems[static_cast<std::size_t>(i)];
    SheetViews::ShowPicture(*view.UserIconImageView, gift.GiftData.sender.icon);
    view.UserNameLabel->SetText(StringExtension::EmojiString(gift.GiftData.sender.name, 100));
    view.FlowerLabel->SetText(GiftText(gift));
    const std::time_t when = std::chrono::system_clock::to_time_t(gift.GiftTime);
    std::tm local{};
    localtime_r(&when, &local);
    view.DateLabel->SetText(fmt::format("{:%Y-%m-%d %H:%M}", local));
    // Copies the sender's id, because DataItems may be replaced while the row is shown.
    view.SendBackButton->SetOnClickListener([weak = _callback, sender = gift.GiftData.sender.id](Button&) {
        if (const auto shown = weak.lock()) {
            shown->sendBack(sender);
        }
    });
}

}  // namespace Ulvane
