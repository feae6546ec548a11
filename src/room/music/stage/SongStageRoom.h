#pragma once
#include "foundation/List.h"
#include "room/api/GiftItem.h"

#include <functional>
#include <memory>

namespace Ulvane {
namespace Platform {
class Element;
}  // namespace Platform

class ImManager;
class IPrompter;
class ISongSheetFactory;
class ISongStage;
class ISongStageChannel;
class RoomInfoManager;
class RoomScene;
class SongManager;

// What the song stage reaches of its room. The references outlive the song stage (the room's
// managers are dropped after its screens); the channel and the prompter are the stage's own.
struct SongStageRoom {
    RoomInfoManager& roomInfo;
    SongManager& songs;
    ImManager& im;
    std::shared_ptr<ISongStageChannel> channel;  // never null
    std::shared_ptr<IPrompter> prompter;         // never null
    // The own account sits on a guest seat (the seat manager's answer).
    std::function<bool()> isChattingUser;
    // The room's video screen; none skips the video.
    std::weak_ptr<RoomScene> scene;
    // The singers on the 3D stage; none skips the cues.
    std::weak_ptr<ISongStage> stage;
    // The room's server gift list; empty before it is loaded.
    std::function<List<GiftItem>()> gifts;
    // The sheets the stage opens; none opens nothing.
    std::shared_ptr<ISongSheetFactory> sheets;
    // Takes the screen's layer for gift movies addressed to the singer and the partner, held
    // weakly; none leaves those movies unshown.
    std::function<void(const std::shared_ptr<Platform::Element>&)> receiverGiftLayer;
};

}  // namespace Ulvane
