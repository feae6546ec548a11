/*
 * Keeps the application's three callbacks in function-local statics and passes each request of a
 * main screen to the one that fits. `Install` and `InstallUserPicker` fill the slots, which start
 * empty; until then the open calls return false and `Resume` does nothing. A later install
 * replaces the earlier one.
 */
#include "room/screens/RoomSheetOpener.h"

#include <utility>

namespace Ulvane {
namespace {

RoomSheetOpener::Opener& Installed() {
    static RoomSheetOpener::Opener opener;
    return opener;
}

RoomSheetOpener::Resumer& InstalledResumer() {
    static RoomSheetOpener::Resumer resumer;
    return resumer;
}

RoomSheetOpener::UserPickerOpener& InstalledUserPicker() {
    static RoomSheetOpener::UserPickerOpener opener;
    return opener;
}

}  // namespace

// Both slots are replaced together, so installing without a resumer drops the one set before.
void RoomSheetOpener::Install(Opener opener, Resumer resumer) {
    Installed() = std::move(opener);
    InstalledResumer() = std::move(resumer);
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

void RoomSheetOpener::InstallUserPicker(UserPickerOpener opener) {
    InstalledUserPicker() = std::move(opener);
}

bool RoomSheetOpener::OpenUserPicker(UserPickerRequest request, BaseViewController& parent, KaraokeManagers& managers) {
    // Copied for the reason given in `Open`.
    const auto opener = InstalledUserPicker();
    if (!opener) {
        return false;
    }
    opener(std::move(request), parent, managers);
    return true;
}

}  // namespace Ulvane

namespace Ulvane {

void RoomSheetOpener::Resume(BaseViewController& parent) {
    if (const auto resumer = InstalledResumer()) {
        resumer(parent);
    }
}

}  // namespace Ulvane
