/*
 * Keeps one process-wide maker and calls it per room, so `SetMaker` must run before `Make`.
 */
#include "room/music/ISongSheetFactory.h"

namespace Ulvane {
namespace {

ISongSheetFactory::Maker& InstalledMaker() {
    static ISongSheetFactory::Maker maker;
    return maker;
}

}  // namespace

void ISongSheetFactory::SetMaker(Maker maker) {
    InstalledMaker() = std::move(maker);
}

std::shared_ptr<ISongSheetFactory> ISongSheetFactory::Make(RoomInfoManager& roomInfo, SongManager& songs,
                                                           std::weak_ptr<RoomScene> scene) {
    // A copy, so a maker that replaces the installed one can finish running.
    const auto maker = InstalledMaker();
    return maker ? maker(roomInfo, songs, std::move(scene)) : nullptr;
}

}  // namespace Ulvane
