#include "room/screens/RoomSheetOpener.h"

#include <utility>

namespace Ulvane {
namespace {

RoomSheetOpener::Opener& Installed() {
    static RoomSheetOpener::Opener opener;
    return opener;
}

}  // namespace

void RoomSheetOpener::Install(Opener opener) {
    Installed() = std::move(opener);
}

bool RoomSheetOpener::Open(RoomSheet sheet, BaseViewController& parent, KaraokeManagers& managers) {
    // A copy: the opener may install another while it runs.
    const auto opener = Installed();
    if (!opener) {
        return false;
    }
    opener(sheet, parent, managers);
    return true;
}

}  // namespace Ulvane
