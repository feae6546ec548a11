#include "room/panels/song/SongCollection.h"

#include "foundation/Model.h"
#include "room/api/CancelCollectSongRequest.h"
#include "room/api/CollectSongRequest.h"
#include "ui/BasePresenter.h"

namespace Ulvane {

Task<> SongCollection::Set(int songId, bool collected) {
    if (collected) {
        (co_await BasePresenter::Send<EmptyModel>(CollectSongRequest(songId))).Value();
    } else {
        (co_await BasePresenter::Send<EmptyModel>(CancelCollectSongRequest(songId))).Value();
    }
}

}  // namespace Ulvane
