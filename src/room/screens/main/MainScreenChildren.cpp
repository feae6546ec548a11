/*
 * Keeps one process-wide set of maker functions and calls them on request to build the main
 * screen's children. Makers have to be installed before a screen asks for its children, because a
 * later one affects only later calls.
 */
#include "room/screens/main/MainScreenChildren.h"

#include <utility>

namespace Ulvane {
namespace {

struct Makers {
    MainScreenChildren::ChatListMaker chatList;
    MainScreenChildren::SeatBarMaker seatBar;
    MainScreenChildren::ActivityMaker activity;
    MainScreenChildren::SongStageMaker songStage;
};

// A function-local static is built on first use, so a maker can be installed even during the
// static initialisation of another source file.
Makers& TheMakers() {
    static Makers makers;
    return makers;
}

}  // namespace

void MainScreenChildren::SetChatListMaker(ChatListMaker maker) {
    TheMakers().chatList = std::move(maker);
}

void MainScreenChildren::SetSeatBarMaker(SeatBarMaker maker) {
    TheMakers().seatBar = std::move(maker);
}

void MainScreenChildren::SetActivityMaker(ActivityMaker maker) {
    TheMakers().activity = std::move(maker);
}

void MainScreenChildren::SetSongStageMaker(SongStageMaker maker) {
    TheMakers().songStage = std::move(maker);
}

MainScreenChildren::ChatList MainScreenChildren::MakeChatList(KaraokeManagers& managers) {
    // Calling an empty std::function would throw, so a missing maker yields a default ChatList
    // with a null controller and an empty showKeyboard; callers must check both.
    return TheMakers().chatList ? TheMakers().chatList(managers) : ChatList{};
}

MainScreenChildren::SeatBar MainScreenChildren::MakeSeatBar(KaraokeManagers& managers,
                                                            std::function<void()> chatUserChange) {
    return TheMakers().seatBar ? TheMakers().seatBar(managers, std::move(chatUserChange)) : SeatBar{};
}

std::shared_ptr<BaseViewController> MainScreenChildren::MakeActivity(KaraokeManagers& managers) {
    return TheMakers().activity ? TheMakers().activity(managers) : nullptr;
}

MainScreenChildren::SongStage MainScreenChildren::MakeSongStage(KaraokeManagers& managers) {
    return TheMakers().songStage ? TheMakers().songStage(managers) : SongStage{};
}

}  // namespace Ulvane
