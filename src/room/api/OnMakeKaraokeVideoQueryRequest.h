#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <optional>
#include <string>
#include <utility>

namespace Ulvane {

struct MakeKaraokeVideoQueryBody {
    std::string task_id;
};
ULVANE_RECORD(MakeKaraokeVideoQueryBody, task_id)

// The draft nested in the poll's answer, whatever its name says.
struct MakeKaraokeVideoQueryResponse {
    int draft_id = 0;
    std::string render_version;
    int definition_type = 0;
    bool sing = false;
};
ULVANE_RECORD(MakeKaraokeVideoQueryResponse, draft_id, render_version, definition_type, sing)

struct MakeKaraokeQueryResponse {
    int state = 0;
    std::optional<MakeKaraokeVideoQueryResponse> info;  // none until the draft exists
};
ULVANE_RECORD(MakeKaraokeQueryResponse, state, info)

// A poll, sent as GET with the task in the address.
class OnMakeKaraokeVideoQueryRequest : public BaseKaraokeAccountRequest {
public:
    explicit OnMakeKaraokeVideoQueryRequest(std::string task_id)
        : BaseKaraokeAccountRequest("karaoke/proxy/ulvane/karaoke/solo/create/query",
                                    {.queries = MakeKaraokeVideoQueryBody{.task_id = std::move(task_id)}}) {}
};

}  // namespace Ulvane
