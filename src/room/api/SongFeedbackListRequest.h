#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// A reason the user can tick on a song wish. `selected` is the screen's tick, yet every reason
// of an answer must carry it.
struct SongFeedbackContentModel {
    int id = 0;
    std::string content;
    bool selected = false;
};
ULVANE_RECORD(SongFeedbackContentModel, id, content, selected)

struct SongFeedbackListResponse {
    List<SongFeedbackContentModel> list;  // in the order shown
};
ULVANE_RECORD(SongFeedbackListResponse, list)

// The reasons a song wish can give. Answer: SongFeedbackListResponse.
class SongFeedbackListRequest : public BaseKaraokeAccountRequest {
public:
    SongFeedbackListRequest()
        : BaseKaraokeAccountRequest("karaoke/song/feedback/content/list", {.method = HTTPMethod::Get}) {}
};

}  // namespace Ulvane
