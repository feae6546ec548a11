/*
 * Starts the job that creates a solo karaoke draft from a recording and a processed voice part.
 * The answer's `task_id` goes into OnMakeKaraokeVideoQueryRequest, whose `info` stays empty until
 * the draft exists; the fields of that draft are in turn what OnRenderCommitRequest takes.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <optional>
#include <string>
#include <utility>

namespace Ulvane {

struct MakeKaraokeVideoBody {
    int song_id = 0;
    std::string path;        // storage key of the unprocessed recording
    std::string noise_path;  // a processed voice part
    // Goes with `denoiseVolumeRatio`: the constructor below names neither, so both stay empty.
    std::optional<std::string> denoise_path;
    int offset = 0;
    int record = 0;
    int earphone = 0;
    double noiseVolumeRatio = 0;  // the volume ratio of `noise_path`
    std::optional<double> denoiseVolumeRatio;
};
ULVANE_RECORD(MakeKaraokeVideoBody, song_id, path, noise_path, denoise_path, offset, record, earphone, noiseVolumeRatio,
              denoiseVolumeRatio)

struct MakeKaraokeVideoResponse {
    std::string task_id;  // the creation job
};
ULVANE_RECORD(MakeKaraokeVideoResponse, task_id)

// Always sends offset 0, record 2, earphone 2 and no denoised part.
class OnMakeKaraokeVideoRequest : public BaseKaraokeAccountRequest {
public:
    // Both paths are strings, the unprocessed one first, so swapping them still compiles. Take
    // `noisepath` and the ratio from the same DenoiseData, since the ratio applies to that part
    // alone.
    OnMakeKaraokeVideoRequest(int songid, std::string path, std::string noisepath, double noiseVolumeRatio)
        : BaseKaraokeAccountRequest("karaoke/proxy/ulvane/karaoke/solo/create",
                                    {.body = MakeKaraokeVideoBody{.song_id = songid,
                                                                  .path = std::move(path),
                                                                  .noise_path = std::move(noisepath),
                                                                  .offset = 0,
                                                                  .record = 2,
                                                                  .earphone = 2,
                                                                  .noiseVolumeRatio = noiseVolumeRatio}}) {}
};

}  // namespace Ulvane
