/*
 * Sends the collect or uncollect request for one song and touches its row only after the answer
 * has been read without an exception.
 */
#include "room/panels/song/SongCollection.h"

#include "foundation/Model.h"
#include "room/api/CancelCollectSongRequest.h"
#include "room/api/CollectSongRequest.h"

namespace Ulvane {

void SongCollection::Change(BasePresenter& presenter, DataEvent<int>& refresh, int position,
                            std::shared_ptr<SongItem> song, bool collected) {
    presenter.MainScope([&presenter, &refresh, position, song = std::move(song), collected]() -> Task<> {
        try {
            if (collected) {
                (co_await BasePresenter::Send<EmptyModel>(CollectSongRequest(song->id))).Value();
            } else {
                (co_await BasePresenter::Send<EmptyModel>(CancelCollectSongRequest(song->id))).Value();
            }
            // Marked before the post, so an observer that rereads the song at this position finds
            // the new state.
            song->collected = collected;
            refresh.Post(position);
        } catch (...) {
            presenter.ShowToast(std::current_exception());
        }
    });
}

}  // namespace Ulvane
