#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <optional>
#include <string>
#include <utility>

namespace Ulvane {

struct DenoiseQueryBody {
    std::string id;  // the denoise job
};
ULVANE_RECORD(DenoiseQueryBody, id)

// One processed voice part.
struct DenoiseData {
    std::string path;  // storage path
    std::string url;
    double volume_ratio = 0;
};
ULVANE_RECORD(DenoiseData, path, url, volume_ratio)

struct DenoiseQueryData {
    int accompaniment_volume = 0;
    int voice_volume = 0;
    int voice_align = 0;
    bool reverberation = false;
    std::optional<DenoiseData> loudnorm;  // the loudness-normalised voice
    std::optional<DenoiseData> denoise;   // the denoised voice
};
ULVANE_RECORD(DenoiseQueryData, accompaniment_volume, voice_volume, voice_align, reverberation, loudnorm, denoise)

struct OnDenoiseQueryResponse {
    int state = 0;
    std::optional<DenoiseQueryData> info;  // none until the job has a result
};
ULVANE_RECORD(OnDenoiseQueryResponse, state, info)

// A poll, sent as POST with the job in the body.
class OnDenoiseQueryRequest : public BaseKaraokeAccountRequest {
public:
    explicit OnDenoiseQueryRequest(std::string id)
        : BaseKaraokeAccountRequest("karaoke/proxy/ulvane/mv/render/karaoke/denoise/query",
                                    {.body = DenoiseQueryBody{.id = std::move(id)}}) {}
};

}  // namespace Ulvane
