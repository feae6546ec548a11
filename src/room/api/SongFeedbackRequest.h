#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct SongFeedbackRequestBody {
    std::string song;
    std::string artist;    // may be empty
    List<int> content_id;  // the ticked reasons in list order; may be empty
};
ULVANE_RECORD(SongFeedbackRequestBody, song, artist, content_id)

// A wish for a song the catalogue lacks. Answer: EmptyModel.
class SongFeedbackRequest : public BaseKaraokeAccountRequest {
public:
    SongFeedbackRequest(std::string song, std::string artist, List<int> content_id)
        : BaseKaraokeAccountRequest(
              "karaoke/song/feedback",
              {.body = SongFeedbackRequestBody{
                   .song = std::move(song), .artist = std::move(artist), .content_id = std::move(content_id)}}) {}
};

}  // namespace Ulvane
