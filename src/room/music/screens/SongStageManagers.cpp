/*
 * Assembles the room that a song stage screen works with from the managers, with a new channel and
 * a new prompter on each call.
 */
#include "room/music/screens/SongStageManagers.h"

#include "room/core/ChatManager.h"
#include "room/core/Gift3DInfo.h"
#include "room/music/IPrompter.h"
#include "room/music/ISongSheetFactory.h"
#include "room/music/stage/RtcSongStageChannel.h"

namespace Ulvane {

SongStageRoom SongStageManagers::MakeRoom() const {
    // `isChattingUser` holds the chat manager by reference, so that manager must outlive every
    // copy of the returned room.
    return {
        .roomInfo = roomInfoManager,
        .songs = songManager,
        .im = imManager,
        .channel = std::make_shared<RtcSongStageChannel>(rtcManager),
        .prompter = std::make_shared<AlertPrompter>(),
        .isChattingUser = [&chat = chatManager] { return chat.IsChattingUser(); },
        .scene = scene,
        .stage = stage,
        .gifts =
            [] {
                // Looked up at each request, so a missing instance just gives an empty list.
                const auto gifts = Gift3DInfo::Instance();
                return gifts ? gifts->GetGiftList() : List<GiftItem>();
            },
        .sheets = ISongSheetFactory::Make(roomInfoManager, songManager, scene),
        .receiverGiftLayer = receiverGiftLayer,
    };
}

}  // namespace Ulvane
