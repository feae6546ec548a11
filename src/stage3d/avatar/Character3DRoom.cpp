/*
 * Keeps one non-owning pointer to the current room, null while none is installed.
 */
#include "stage3d/avatar/Character3DRoom.h"

namespace Ulvane {

namespace {

Character3DRoom* installed = nullptr;

}  // namespace

Character3DRoom::~Character3DRoom() {
    // Another room may have been installed since; it must stay current.
    if (installed == this) {
        installed = nullptr;
    }
}

Character3DRoom* Character3DRoom::Current() {
    return installed;
}

void Character3DRoom::Install(Character3DRoom* room) {
    installed = room;
}

}  // namespace Ulvane
