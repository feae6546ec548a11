/*
 * Asks the karaoke back end to take a song out of the account's collection, sending the song's id
 * as body.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "room/api/CollectSongRequestBody.h"

namespace Ulvane {

class CancelCollectSongRequest : public BaseKaraokeAccountRequest {
public:
    explicit CancelCollectSongRequest(int songId)
        : BaseKaraokeAccountRequest("karaoke/song/collect/cancel",
                                    {.body = CollectSongRequestBody{.song_id = songId}}) {}
};

}  // namespace Ulvane
