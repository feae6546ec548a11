#pragma once
#include "room/screens/ICharacterManager.h"
#include "room/screens/KaraokeManagers.h"
#include "room/screens/seats/SeatManagers.h"

namespace Ulvane {

// The seat screens' view of a room's managers bundle, which must outlive them. The outfit of
// the own avatar is the stage's to give (`ownCharacter`).
inline SeatManagers KaraokeSeatManagers(KaraokeManagers& bundle) {
    auto* characters = bundle.GetCharacterManager();
    return SeatManagers{.roomInfo = bundle.GetRoomInfoManager(),
                        .chat = bundle.GetChatManager(),
                        .songs = bundle.GetSongManager(),
                        .im = bundle.GetImManager(),
                        .rtc = &bundle.GetRtcManager(),
                        .scene = bundle.Scene(),
                        .refreshVisibleCharacters = [characters] {
                            if (characters != nullptr) {
                                characters->UpdateVisibleCharacters(false);
                            }
                        }};
}

}  // namespace Ulvane
