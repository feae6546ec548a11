#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>
#include <utility>

namespace Ulvane {

// `sing` comes before `definition_type` here, after it in the draft.
struct RenderCommitBody {
    int draft_id = 0;
    std::string render_version;
    bool sing = false;
    int definition_type = 0;
    bool auto_publish = false;
};
ULVANE_RECORD(RenderCommitBody, draft_id, render_version, sing, definition_type, auto_publish)

// Declared for the wire; the pipeline reads the answer as `EmptyModel`.
struct OnRenderCommitResponse {
    int draft_id = 0;
};
ULVANE_RECORD(OnRenderCommitResponse, draft_id)

// Always publishes the work once rendered.
class OnRenderCommitRequest : public BaseKaraokeAccountRequest {
public:
    OnRenderCommitRequest(int draft_id, std::string render_version, bool sing, int definition_type)
        : BaseKaraokeAccountRequest("karaoke/proxy/ulvane/mv/render/commit",
                                    {.body = RenderCommitBody{.draft_id = draft_id,
                                                              .render_version = std::move(render_version),
                                                              .sing = sing,
                                                              .definition_type = definition_type,
                                                              .auto_publish = true}}) {}
};

}  // namespace Ulvane
