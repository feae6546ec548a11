#pragma once
#include "room/core/MicophoneOperate.h"
#include "room/screens/KaraokeManagers.h"

#include "platform/base/Lifetime.h"
#include "platform/base/Task.h"

#include <functional>
#include <optional>

namespace Ulvane {

struct ChoosenSongItem;

// The user's microphone, kept in step in four places at once: the back end, the channel's role
// and publishing, the seat bar's icon and the other members ("room/micophone/operate"). Shared
// by both room main screens, which supply the seat bar and the record button through `Hooks`.
// Made with the screen's bundle, which must outlive it; its requests and handlers end with it.
// Main thread only.
class RoomMicrophone {
public:
    struct Hooks {
        std::function<void(int index, int operate)> updateGuestMicophone;  // the seat bar's icon
        std::function<void(bool enable)> showRecordState;                  // the record button's picture
    };

    RoomMicrophone(KaraokeManagers& managers, Hooks hooks);
    RoomMicrophone(const RoomMicrophone&) = delete;
    RoomMicrophone& operator=(const RoomMicrophone&) = delete;

    // The user's seat index, -1 when on none (or signed out).
    int SeatIndex() const;
    // The user sings the current song, as its singer or its chorus partner. Without an account
    // or a song, or with no partner, nothing matches: a missing id is nobody.
    bool IsSingerOrChorus() const;

    // The channel's role and publishing, the song manager's flag and the record picture. The
    // owner keeps the broadcaster role whatever the state.
    void ControlMicrophoneState(bool state);
    // Toggles (`state` none) or sets the microphone through the back end, then locally, on the
    // seat bar and for the group, all with `index` (-1 off the seats). A refused request is
    // logged and changes nothing.
    void SendMicrophoneRequest(int index, std::optional<bool> state);
    Platform::Task<> SendMicrophoneRequestTask(int index, std::optional<bool> state);
    // Only tells the back end the state `operate` (1 open, 0 closed): nothing here follows its
    // answer. A refusal is thrown.
    Platform::Task<> UpdateMicrophoneRequest(int operate);

    // A member's "room/micophone/operate": only the owner's switches this user's microphone,
    // and only for the user's own seat.
    void OnMicophoneOperate(int senderId, const MicophoneOperate& data);
    // The scene's microphone slot: `userid`'s microphone should be `state`; only the user's own
    // counts. Seated, owner or private room go through the back end, everybody else is local.
    void MicphoneStateAct(int userid, int state);
    // The end of a song: the singer's recording and voice effect stop; a singer who is not the
    // owner loses the microphone, and a seated one tells the seat bar and the group.
    void OnEndOfSong(const ChoosenSongItem& song);
    // Registers the "room/micophone/operate" handler for this object's life.
    void RegisterHandlers();

private:
    static std::optional<int> OwnId();
    void SendGroupMicrophone(int index, int operate);

    KaraokeManagers& _managers;
    Hooks _hooks;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
