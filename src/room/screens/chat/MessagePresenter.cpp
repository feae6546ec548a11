/*
 * Turns room events into chat lines and hands them out one at a time. The constructor subscribes
 * to the notice and to five server commands, and `Setup` adds the users' typed messages; the
 * handlers build items and give them to `PostMessage`, which queues them. `AddNextMessage` moves
 * the front item to `MessageEvent` only while neither `_isAddingMessage` nor `_isShowNotice` is
 * set, and sets the first flag, so the next item waits until that is cleared. An opening notice
 * holds the queue for `NoticeHoldSeconds`.
 */
#include "room/screens/chat/MessagePresenter.h"

#include "room/core/Gift3DInfo.h"
#include "room/core/IMServerCommand.h"
#include "room/core/IMServerCommandActionOf.h"
#include "room/core/SongChooseCmdData.h"
#include "room/core/UserJoinCmdData.h"
#include "room/screens/chat/GiftMessageItem.h"
#include "room/screens/chat/NoticeMessageItem.h"
#include "room/screens/chat/SongChooseMessageItem.h"
#include "room/screens/chat/UserCpIntimacyItem.h"
#include "room/screens/chat/UserJoinMessageItem.h"
#include "room/screens/chat/UserLuckyBagItem.h"
#include "room/screens/chat/UserMessageItem.h"
#include "room/screens/chat/WelcomUserItem.h"

#include "foundation/AccountManager.h"
#include "platform/base/Log.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

namespace Ulvane {

// Each handler captures `this` and is registered with `_lifetime`; a new one needs the same, since
// it must not run once the presenter is gone.
MessagePresenter::MessagePresenter(KaraokeManagers& karaokeManagers) : _karaokeManagers(karaokeManagers) {
    auto& room = _karaokeManagers.GetRoomInfoManager();
    auto& router = _karaokeManagers.GetImManager().CommandManager();
    room.RegisterRoomNoticeUpdateAction(
        _lifetime, [this](const std::string& notice) { PostMessage(std::make_shared<NoticeMessageItem>(notice)); });
    router.RegisterServerCommand(
        IMServerCommand::SongChoose,
        std::make_shared<IMServerCommandActionOf<SongChooseCmdData>>(_lifetime, [this](SongChooseCmdData data) {
            PostMessage(std::make_shared<SongChooseMessageItem>(std::move(data)));
        }));
    router.RegisterServerCommand(
        IMServerCommand::UserJoin,
        std::make_shared<IMServerCommandActionOf<UserJoinCmdData>>(_lifetime, [this](UserJoinCmdData data) {
            // Copied first, as `data` is moved into the arrival line and the greeting still needs
            // the name.
            const std::string name = data.name;
            PostMessage(std::make_shared<UserJoinMessageItem>(std::move(data)));
            auto& info = _karaokeManagers.GetRoomInfoManager();
            if (!info.IsOwnerOnline()) {
                PostMessage(std::make_shared<WelcomUserItem>(name, info.GetRoomInfo()->proxy_owner_icon,
                                                             std::string(WelcomUserItem::Greeting)));
            }
        }));
    router.RegisterServerCommand(IMServerCommand::GiftSend,
                                 std::make_shared<IMServerCommandActionOf<GiftSendCmdData>>(
                                     _lifetime, [this](const GiftSendCmdData& data) { AddGiftMessage(data); }));
    router.RegisterServerCommand(IMServerCommand::OutfitUpdate,
                                 std::make_shared<IMServerCommandActionOf<GiftSendCmdData>>(
                                     _lifetime, [this](const GiftSendCmdData& data) { AddGiftClothesMessage(data); }));
    router.RegisterServerCommand(
        IMServerCommand::UpdateCpState,
        std::make_shared<IMServerCommandActionOf<CpMessage>>(_lifetime, [this](const CpMessage& data) {
            Platform::Log::Info("*消息列表收到Cp状态更新 {}", ToString(data));
            PostMessage(std::make_shared<UserCpIntimacyItem>(data.message, data.cp_grade, data.initiator.icon,
                                                             data.receive.icon));
        }));
    ShowOpeningNotice();
}

// The owner gets only the system message; others get the room's notice first, then the system
// message. With nothing to show there is no hold. Given both, the notice leaves the queue at once,
// the system message waits in it, and the timer lets it out.
void MessagePresenter::ShowOpeningNotice() {
    const auto& room = _karaokeManagers.GetRoomInfoManager();
    const std::string notice = room.Notice();
    const std::string system = room.SystemMessage();
    if (!room.IsOwner() && !notice.empty()) {
        PostMessage(std::make_shared<NoticeMessageItem>(notice));
        if (!system.empty()) {
            PostMessage(std::make_shared<NoticeMessageItem>(system));
        }
    } else if (system.empty()) {
        return;
    } else {
        PostMessage(std::make_shared<NoticeMessageItem>(system));
    }
    // Set after the posts: set earlier, it would keep the notice itself in the queue.
    _isShowNotice = true;
    _lifetime.Start([this]() -> Task<> {
        co_await Delay(NoticeHoldSeconds);
        // Cleared here too, or the queue would stay shut behind the notice if nothing else had
        // cleared it.
        _isAddingMessage = false;
        _isShowNotice = false;
        AddNextMessage();
    });
}

void MessagePresenter::Setup() {
    // A second registration would show each incoming message twice.
    if (std::exchange(_isSetup, true)) {
        return;
    }
    _karaokeManagers.GetImManager().RegisterIMCallback(_lifetime, [this](const IMUserMessage& message) {
        PostMessage(std::make_shared<UserMessageItem>(message.user.name, message.user.icon, message.content));
    });
}

void MessagePresenter::PostMessage(Item item) {
    if (!item) {
        return;
    }
    _messageQueue.push_back(std::move(item));
    AddNextMessage();
}

void MessagePresenter::AddNextMessage() {
    if (_isAddingMessage || _isShowNotice || _messageQueue.empty()) {
        return;
    }
    auto item = std::move(_messageQueue.front());
    _messageQueue.pop_front();
    // Set before the post, so that a listener which posts another item in turn only queues it.
    _isAddingMessage = true;
    MessageEvent.Post(std::move(item));
}

void MessagePresenter::SendUserMessage(const std::string& message) {
    _karaokeManagers.GetImManager().SendGroupMessage(message);
    // The sender's own line is posted from here; without an account the message is sent but no
    // line appears.
    if (const auto account = AccountManager::Instance().GetAccount()) {
        PostMessage(std::make_shared<UserMessageItem>(account->UserName, account->UserImage, message));
    }
}

void MessagePresenter::AddGiftMessage(const GiftSendCmdData& data) {
    if (!data.gift) {
        return;
    }
    const auto catalogue = Gift3DInfo::Instance();
    const auto gift = catalogue ? catalogue->GetGift3DData(data.gift->id) : std::nullopt;
    // A gift unknown to the catalogue leaves no lines at all, the intimacy line included.
    if (!gift) {
        return;
    }
    PostMessage(std::make_shared<GiftMessageItem>(data, gift));
    if (data.lucky_bag && data.lucky_bag->send_message) {
        PostMessage(std::make_shared<UserLuckyBagItem>(data, gift));
    }
    AddCpIntimacy(data);
}

void MessagePresenter::AddGiftClothesMessage(const GiftSendCmdData& data) {
    if (!data.outfit) {
        return;
    }
    // The key is computed wide: a peer's outfit of a huge id must not overflow.
    const std::int64_t key = std::int64_t{data.outfit->gift_id} * 10 + data.outfit->colour;
    const auto catalogue = Gift3DInfo::Instance();
    // Id 123 in colour 4 has the key 1234. Id 300000000 in colour 0 gives 3000000000, beyond a
    // 32-bit `int`, so it counts as unknown: no gift line, but the intimacy line can still follow.
    const bool fits = key >= std::numeric_limits<int>::min() && key <= std::numeric_limits<int>::max();
    const auto gift = catalogue && fits ? catalogue->GetGift3DData(static_cast<int>(key)) : std::nullopt;
    if (gift) {
        PostMessage(std::make_shared<GiftMessageItem>(data, gift));
    }
    AddCpIntimacy(data);
}

// An amount of 20 reads "亲密值 +20" with the number in yellow; 0 adds no line.
void MessagePresenter::AddCpIntimacy(const GiftSendCmdData& data) {
    if (data.intimacy_amount == 0) {
        return;
    }
    PostMessage(
        std::make_shared<UserCpIntimacyItem>(fmt::format("亲密值 <color=#FFE500>+{}</color>", data.intimacy_amount),
                                             data.cp_grade, data.sender.icon, data.receiver.icon));
}

}  // namespace Ulvane
