/*
 * Runs the two requests of the song wish form as presenter tasks. Results leave through
 * _contentList and _submitSucceed; a failure becomes a toast and posts nothing, so the typed text
 * and the ticks stay for another try.
 */
#include "room/panels/song/SongFeedbackPresenter.h"

#include "room/api/SongFeedbackRequest.h"

namespace Ulvane {

void SongFeedbackPresenter::GetSongFeedbackContentList() {
    MainScope([this]() -> Task<> {
        // Lives to the end of the task, so it covers the wait and is released on success and
        // failure alike.
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<SongFeedbackListResponse>(SongFeedbackListRequest());
            auto reasons = std::move(answer).Value().Data.list;
            // Every chip starts unticked: a tick the back end sent would be submitted unseen.
            for (auto& reason : reasons) {
                reason.selected = false;
            }
            _contentList.Post(std::move(reasons));
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

void SongFeedbackPresenter::SubmitFeedback(std::string name, std::string artist, std::vector<int> list) {
    // The arguments move into the task because this call returns before the request is answered.
    MainScope([this, name = std::move(name), artist = std::move(artist), list = std::move(list)]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            (co_await Send<EmptyModel>(SongFeedbackRequest(name, artist, List<int>(list)))).Value();
            _submitSucceed.Post(true);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

}  // namespace Ulvane
