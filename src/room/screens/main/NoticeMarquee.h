#pragma once
#include "room/core/GiftMessage.h"
#include "room/screens/main/NoticeItem.h"
#include "room/screens/main/ScrollingText.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// The strip of gifts sent in other rooms, shared by the room main screens: entries play one
// at a time in arrival order, each as one run of its text, and a tap on the entry on show moves
// to its room. Once an entry has ended the strip is inert until the next one. The strip is
// displayed only while an entry plays. Main thread only.
class NoticeMarquee {
public:
    // The 3D and live rooms' wording, or the chat-mode room's own colours and wording.
    enum class Look { Stage, ChatMode };

    // `strip` is "noticeview", `label` its "rolltext"; `motion` how each text runs.
    NoticeMarquee(std::shared_ptr<View> strip, std::shared_ptr<Label> label,
                  ScrollingText::Motion motion = ScrollingText::Motion::Scroll, Look look = Look::Stage);

    // The marquee text of a gift message (rich-text colour tags), queued.
    static std::string NoticeText(const GiftMessage& data);
    static std::string ChatModeNoticeText(const GiftMessage& data);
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
