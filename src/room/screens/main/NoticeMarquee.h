#pragma once
#include "room/core/GiftMessage.h"
#include "room/screens/main/NoticeItem.h"
#include "room/screens/main/ScrollingText.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

// The strip of gifts sent in other rooms, shared by both room main screens: entries play one
// at a time in arrival order, each as one scrolling run, and a tap on the entry on show moves
// to its room. Once an entry has ended the strip is inert until the next one. The strip is
// displayed only while an entry plays. Main thread only.
class NoticeMarquee {
public:
    // The 3D room's strip scrolls each text to its end (`MarqueeScroll`); the chat-mode room's
    // has its own colours and wording and slides each text from `ChatModeStart` to
    // `ChatModeEnd(text)` in `ChatModeSeconds`.
    enum class Look { Stage, ChatMode };
    static constexpr float ChatModeStart = 32;
    static constexpr double ChatModeSeconds = 20;

    // `strip` is "noticeview", `label` its "rolltext".
    NoticeMarquee(std::shared_ptr<View> strip, std::shared_ptr<Label> label, Look look = Look::Stage);

    // The marquee text of a gift message (rich-text colour tags), queued.
    static std::string NoticeText(const GiftMessage& data);
    static std::string ChatModeNoticeText(const GiftMessage& data);
    // 920 less 16 for each UTF-16 unit of `text`, its colour tags counted.
    static float ChatModeEnd(std::string_view text);
    void AddNoticeMessage(const GiftMessage& data);
    void AddNotice(GiftRoomData roomdata, std::string content);
    void PlayNoticeText(const NoticeItem& item);
    void PlayNextNotice();

    // The room the entry on show leads to, when it is another one than `currentRoomId`; 0 for
    // none (no entry, an ended entry, or this room).
    int ClickTarget(int currentRoomId) const;

    const std::deque<NoticeItem>& Queue() const { return _noticeList; }
    const std::optional<GiftRoomData>& ShownRoom() const { return _giftRoomData; }
    const ScrollingText& Text() const { return _text; }

private:
    void SetDisplayed(bool displayed);

    std::shared_ptr<View> _strip;
    Look _look;
    ScrollingText _text;
    std::deque<NoticeItem> _noticeList;
    std::optional<GiftRoomData> _giftRoomData;
};

}  // namespace Ulvane
