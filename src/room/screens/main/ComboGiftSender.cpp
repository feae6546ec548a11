/*
 * Resends a gift through one of three requests and turns the outcome into an event report. The two
 * entry points choose the request by whether the offer carries an outfit. Each request coroutine
 * opens its report before sending, awaits the answer, fills in the result and hands the report
 * over at a single exit. Exceptions from building or sending the request are folded into the
 * report, so a caller learns of a failed send there and not from the awaited task. The reporter
 * member is read after the await, so the sender must outlive its running tasks.
 */
#include "room/screens/main/ComboGiftSender.h"

#include "room/api/EmptyCmdData.h"
#include "room/api/GiftClothesRequest.h"
#include "room/api/LiveSendGiftRequest.h"
#include "room/api/SendGiftRequest.h"

#include "foundation/BaseException.h"
#include "foundation/EventReport.h"
#include "foundation/NetworkManager.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <utility>

namespace Ulvane {
namespace {

// Wall-clock time since the Unix epoch, so 1.5 seconds after it gives 1500; a steady clock would
// have no such fixed origin.
std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A refused or failed request is a failure of the resend, not a success.
template <typename Answer>
void Settle(EventReportBody& report, const Answer& answer) {
    if (answer.IsSuccess()) {
        report.succeed = true;
        return;
    }
    // The error is read on this branch only, after the answer has said it is no success.
    report.succeed = false;
    report.err_msg = answer.Error()->Message();
}

}  // namespace

ComboGiftSender::ComboGiftSender(Reporter reporter) : _reporter(std::move(reporter)) {
    // Calling an empty `std::function` throws, so the default is put in here and the send methods
    // call the reporter unchecked.
    if (!_reporter) {
        _reporter = [](EventReportBody body) { EventReport::Report(std::move(body)); };
    }
}

Platform::Task<> ComboGiftSender::Send(int roomId, ComboGiftOffer offer) {
    if (offer.outfit) {
        co_await SendClothesGift(roomId, offer.giftId, offer.receiverId, *offer.outfit);
    } else {
        co_await SendComboGift(roomId, offer.giftId, offer.senderId, offer.receiverId);
    }
}

Platform::Task<> ComboGiftSender::SendComboGift(int roomId, int giftId, int sendId, int receiveId) {
    EventReportBody report{
        .event_name = "送礼物V2",
        .start_time = NowMilliseconds(),
        .expend_info = fmt::format("senderId:{}, giftId:{}, receiverId:{}", sendId, giftId, receiveId)};
    try {
        const auto answer = co_await NetworkManager::Instance().SendAsync<SendGiftResponse>(
            SendGiftRequest(roomId, sendId, 0, receiveId, giftId));
        Settle(report, answer);
    } catch (...) {
        // Swallowing the exception here lets a failed send reach the same report call below as an
        // answered one.
        report.succeed = false;
        report.err_msg = MessageOf(std::current_exception());
    }
    // Outside the `try`, so an exception thrown by the reporter is not mistaken for a failed send
    // and reported twice.
    _reporter(std::move(report));
}

Platform::Task<> ComboGiftSender::SendLive(int roomId, ComboGiftOffer offer) {
    if (offer.outfit) {
        co_await SendClothesGift(roomId, offer.giftId, offer.receiverId, *offer.outfit);
    } else {
        // The live request takes no sender, so the offer's `senderId` goes unused on this path.
        co_await SendLiveComboGift(roomId, offer.giftId, offer.receiverId);
    }
}

Platform::Task<> ComboGiftSender::SendLiveComboGift(int roomId, int giftId, int receiveId) {
    EventReportBody report{
        .event_name = "送礼物Live",
        .start_time = NowMilliseconds(),
        .expend_info = fmt::format("roomId:{}, giftId:{}, receiverId:{}", roomId, giftId, receiveId)};
    try {
        const auto answer = co_await NetworkManager::Instance().SendAsync<SendGiftResponse>(
            LiveSendGiftRequest(roomId, receiveId, 0, giftId));
        Settle(report, answer);
    } catch (...) {
        report.succeed = false;
        report.err_msg = MessageOf(std::current_exception());
    }
    _reporter(std::move(report));
}

// The outfit is taken by value and so lives in the coroutine's own frame across the await; only
// its `id` goes into the request.
Platform::Task<> ComboGiftSender::SendClothesGift(int roomId, int giftId, int receiveId, OutfitCmdData outfitdata) {
    EventReportBody report{.event_name = "送礼物Outfit",
                           .start_time = NowMilliseconds(),
                           .expend_info = fmt::format("giftId:{}, receiverId:{}", giftId, receiveId)};
    try {
        const auto answer = co_await NetworkManager::Instance().SendAsync<EmptyCmdData>(
            GiftClothesRequest(roomId, receiveId, outfitdata.id, giftId, 0, 0));
        Settle(report, answer);
    } catch (...) {
        report.succeed = false;
        report.err_msg = MessageOf(std::current_exception());
    }
    _reporter(std::move(report));
}

}  // namespace Ulvane
