/*
 * Queues gift notices and plays them one after another on a single strip. AddNotice starts the
 * text only when the queue was empty; from then on the end of each text calls PlayNextNotice,
 * which drops the finished entry and starts the next or hides the strip. The entry on show stays
 * at the front of the queue while it plays, and its room is copied aside for ClickTarget.
 */
#include "room/screens/main/NoticeMarquee.h"

#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"

#include <utility>

namespace Ulvane {

NoticeMarquee::NoticeMarquee(std::shared_ptr<View> strip, std::shared_ptr<Label> label, ScrollingText::Motion motion,
                             Look look)
    : _strip(strip), _look(look), _text(std::move(strip), std::move(label), motion) {
    SetDisplayed(false);
}

void NoticeMarquee::SetDisplayed(bool displayed) {
    if (_strip) {
        _strip->Root().SetStyle({.display = displayed ? Platform::Display::Flex : Platform::Display::None});
    }
}

std::string NoticeMarquee::NoticeText(const GiftMessage& data) {
    const std::string gift = data.gift ? data.gift->name : std::string();
    return "<color=#E75166>" + data.sender.name + "</color> 送给 <color=#E75166>" + data.receiver.name +
           "</color> 一个 <color=#E33AF8>" + gift + "</color> <color=#E75166>前往围观》</color>";
}

std::string NoticeMarquee::ChatModeNoticeText(const GiftMessage& data) {
    const std::string gift = data.gift ? data.gift->name : std::string();
    return "<color=#FFE500>" + data.sender.name + "</color>送给<color=#FFE500>" + data.receiver.name +
           "</color> <color=#FFE500>" + gift + "</color>";
}

void NoticeMarquee::AddNoticeMessage(const GiftMessage& data) {
    AddNotice(data.room, _look == Look::ChatMode ? ChatModeNoticeText(data) : NoticeText(data));
}

void NoticeMarquee::AddNotice(GiftRoomData roomdata, std::string content) {
    _noticeList.push_back({.roomData = std::move(roomdata), .contentText = std::move(content), .Count = 1});
    // A size of 1 means nothing was playing. Larger queues are already being worked through by
    // PlayNextNotice, and equal notices are queued separately, not merged.
    if (_noticeList.size() == 1) {
        PlayNoticeText(_noticeList.front());
    }
}

void NoticeMarquee::PlayNoticeText(const NoticeItem& item) {
    if (_text.IsRunning()) {
        return;
    }
    SetDisplayed(true);
    _giftRoomData = item.roomData;
    _text.Play(item.contentText, [this] { PlayNextNotice(); });
}

void NoticeMarquee::PlayNextNotice() {
    if (_giftRoomData) {
        // A zero id makes ClickTarget return 0, so a tap after the text has ended leads nowhere,
        // even if no further entry follows.
        _giftRoomData->id = 0;
    }
    if (!_noticeList.empty()) {
        _noticeList.pop_front();
    }
    if (!_noticeList.empty()) {
        PlayNoticeText(_noticeList.front());
    } else {
        SetDisplayed(false);
    }
}

int NoticeMarquee::ClickTarget(int currentRoomId) const {
    if (!_giftRoomData || _giftRoomData->id == 0 || _giftRoomData->id == currentRoomId) {
        return 0;
    }
    return _giftRoomData->id;
}

}  // namespace Ulvane
