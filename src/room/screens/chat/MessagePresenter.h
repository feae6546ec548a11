#pragma once
#include "room/core/CpMessage.h"
#include "room/core/GiftSendCmdData.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/chat/IMessageItem.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"

#include <deque>
#include <memory>
#include <string>

namespace Ulvane {

// The chat list's source of lines: the room's notice, chat texts, the user's own texts and the
// song, arrival, gift, outfit and couple commands, turned into items and handed over one at a
// time through `MessageEvent`. At the start the notice shows first and everything else waits
// `NoticeHoldSeconds`. Made by the chat list with the room's bundle, which must outlive it;
// its registrations and waits end with it. Main thread only.
class MessagePresenter : public BaseNoneArgumentsPresenter {
public:
    using Item = std::shared_ptr<const IMessageItem>;
    static constexpr double NoticeHoldSeconds = 5;

    // Registers every source but the chat texts and posts the opening notice.
    explicit MessagePresenter(KaraokeManagers& karaokeManagers);

    // The next line; posted (delivered with a later main-thread step), one at a time.
    DataEvent<Item> MessageEvent;

    // Subscribes to the room's chat texts; once, when the chat list has loaded.
    void Setup();
    // Queues a line, then `AddNextMessage`.
    void PostMessage(Item item);
    // Hands the oldest waiting line over unless one is being added or the notice is held.
    void AddNextMessage();
    // The chat list finished adding the line it was handed.
    void AddedMessage() { _isAddingMessage = false; }
    // Sends a chat text to the room and shows it at once as the user's own line (only with an
    // account signed in).
    void SendUserMessage(const std::string& message);
    void AddGiftMessage(const GiftSendCmdData& data);
    void AddGiftClothesMessage(const GiftSendCmdData& data);

    std::size_t Waiting() const { return _messageQueue.size(); }

private:
    void AddCpIntimacy(const GiftSendCmdData& data);
    void ShowOpeningNotice();

    KaraokeManagers& _karaokeManagers;
    std::deque<Item> _messageQueue;
    bool _isAddingMessage = false;
    bool _isShowNotice = false;
    bool _isSetup = false;
    Lifetime _lifetime;
};

}  // namespace Ulvane
