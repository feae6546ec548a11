#pragma once
#include "room/screens/ICharacterManager.h"
#include "room/screens/Karaoke.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/seats/SeatManagers.h"
#include "stage3d/stage/CharacterManager.h"
#include "stage3d/stage/IPlayerSlot.h"
#include "stage3d/stage/Room3D.h"

namespace Ulvane {

// The outfit that a seat application or an accepted invitation carries, so that the guest's
// chair shows the guest: the karaoke scene's own avatar slot holds it only where the room has
// loaded that slot, so the room's own outfit record stands in; none outside the scene.
inline std::optional<Character3DData> OwnStageCharacter(ICharacterManager* characters) {
    auto* scene = Karaoke::Instance();
    auto* room = scene != nullptr ? scene->GetRoom3D() : nullptr;
    if (room == nullptr) {
        return std::nullopt;
    }
    if (const auto* self = room->Self(); self != nullptr && self->Model()) {
        return self->Model();
    }
    auto* stage = characters != nullptr ? characters->Stage() : nullptr;
    return stage != nullptr ? stage->UserModel() : std::nullopt;
}

// The seat screens' view of a room's managers bundle, which must outlive them. `refresh` is
// passed to the character manager when the seats ask to show the visible members again.
inline SeatManagers KaraokeSeatManagers(KaraokeManagers& bundle, bool refresh = false) {
    auto* characters = bundle.GetCharacterManager();
    return SeatManagers{.roomInfo = bundle.GetRoomInfoManager(),
                        .chat = bundle.GetChatManager(),
                        .songs = bundle.GetSongManager(),
                        .im = bundle.GetImManager(),
                        .rtc = &bundle.GetRtcManager(),
                        .scene = bundle.Scene(),
                        .ownCharacter = [characters] { return OwnStageCharacter(characters); },
                        .refreshVisibleCharacters =
                            [characters, refresh] {
                                if (characters != nullptr) {
                                    characters->UpdateVisibleCharacters(refresh);
                                }
                            }};
}

}  // namespace Ulvane
