#pragma once
#include "room/screens/KaraokeManagers.h"
#include "ui/BaseViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

// The four child screens of a room main screen, made by the features that own them: the chat
// list, the seat bar, the lucky-bag activity widget and the song stage. The application
// installs a maker for each; a child without a maker leaves its host empty. Each made child
// comes with the few calls the main screen makes on it. Main thread only.
class MainScreenChildren {
public:
    struct ChatList {
        std::shared_ptr<BaseViewController> controller;
        std::function<void(std::string)> showKeyboard;  // opens the keyboard with a text
    };
    struct SeatBar {
        std::shared_ptr<BaseViewController> controller;
        std::function<void(int index, int operate)> updateGuestMicophone;
        std::shared_ptr<void> keep;  // what the bar holds weakly, kept as long as the screen
    };
    struct SongStage {
        std::shared_ptr<BaseViewController> controller;
        std::function<void()> onJoinRoom;  // the channel was joined
    };

    using ChatListMaker = std::function<ChatList(KaraokeManagers&)>;
    // `chatUserChange` is called when a seat changed; it may outlive the screen and then does nothing.
    using SeatBarMaker = std::function<SeatBar(KaraokeManagers&, std::function<void()> chatUserChange)>;
    using ActivityMaker = std::function<std::shared_ptr<BaseViewController>(KaraokeManagers&)>;
    using SongStageMaker = std::function<SongStage(KaraokeManagers&)>;

    static void SetChatListMaker(ChatListMaker maker);
    static void SetSeatBarMaker(SeatBarMaker maker);
    static void SetActivityMaker(ActivityMaker maker);
    static void SetSongStageMaker(SongStageMaker maker);

    static ChatList MakeChatList(KaraokeManagers& managers);
    static SeatBar MakeSeatBar(KaraokeManagers& managers, std::function<void()> chatUserChange);
    static std::shared_ptr<BaseViewController> MakeActivity(KaraokeManagers& managers);
    static SongStage MakeSongStage(KaraokeManagers& managers);
};

}  // namespace Ulvane
