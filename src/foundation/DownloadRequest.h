#pragma once
#include <string>

namespace Ulvane {

// A file to fetch: `Url` (http or https) into `SavePath`. An existing file is kept unless
// `ForceDownload`; a new one appears only complete, in one step.
struct DownloadRequest {
    std::string Url;
    std::string SavePath;
    bool ForceDownload = false;
};

}  // namespace Ulvane
