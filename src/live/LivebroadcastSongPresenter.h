#pragma once
#include "room/music/stage/BaseSongPresenter.h"
#include "room/music/stage/SongStageRoom.h"

#include <exception>
#include <string>

namespace Ulvane {

// Singing in the live room: what every song stage does (see `BaseSongPresenter`), with the
// live room's differences: it has no proxy host, cues no 3D stage, plays no song video, keeps
// the user's role when a song ends, never resets the gift score, reads a position inside the
// last line as no phase and follows song changes before the channel has a player. Made with
// `std::make_shared` (the players hold it weakly). Main thread only.
class LivebroadcastSongPresenter : public BaseSongPresenter {
public:
    explicit LivebroadcastSongPresenter(SongStageRoom room);
    ~LivebroadcastSongPresenter() override;

    // "CurrentSongChangeNotification".
    void OnLivebroadcastSongChanged();
    // The owner's watchdog, started once per presenter: asks whether to skip a stalled singer.
    void CheckMusicPlayState();
    void ShowChorusInviteDlg(int songId, std::string songName, int userId, std::string userName);
    void ChorusInviteAnswer(int songId, std::string songName, int userId, bool agree);
    void GiftMessage(const GiftSendCmdData& data) { GiftScore().GiftMessage(data); }
    void GiftClothesMessage(const GiftSendCmdData& data) { GiftScore().GiftClothesMessage(data); }

    bool IsCheckMusicPlayState() const { return IsWatchingOwner(); }

protected:
    // The live room tells the user why a song could not be taken off the queue.
    void ShowDeleteFailure(std::exception_ptr error) override;

private:
    bool _watchdogStarted = false;
};

}  // namespace Ulvane
