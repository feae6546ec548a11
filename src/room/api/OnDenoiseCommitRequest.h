/*
 * Starts a denoise job for a recording that is already in storage, so the upload has to come
 * first. The answer's `id` is what OnDenoiseQueryRequest takes to poll for the processed parts.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>
#include <utility>

namespace Ulvane {

struct DenoiseCommitBody {
    std::string path;  // storage key of the uploaded recording
    int offset = 0;
    bool has_earphone = false;
    bool loudnorm = false;  // asks for a loudness-normalised part as well
};
ULVANE_RECORD(DenoiseCommitBody, path, offset, has_earphone, loudnorm)

struct OnDenoiseCommitResponse {
    std::string id;  // the denoise job
    int offset = 0;
};
ULVANE_RECORD(OnDenoiseCommitResponse, id, offset)

class OnDenoiseCommitRequest : public BaseKaraokeAccountRequest {
public:
    // `has_earphone` and `loudnorm` are neighbouring bools, so a call that swaps them still
    // compiles.
    OnDenoiseCommitRequest(std::string path, int offset, bool has_earphone, bool loudnorm)
        : BaseKaraokeAccountRequest(
              "karaoke/proxy/ulvane/mv/render/karaoke/denoise/commit",
              {.body = DenoiseCommitBody{
                   .path = std::move(path), .offset = offset, .has_earphone = has_earphone, .loudnorm = loudnorm}}) {}
};

}  // namespace Ulvane
