#pragma once
#include <string>

namespace Ulvane {

// The object storage that recordings are uploaded to. The keys are secrets: never log or
// show them. The host supplies them.
struct WorksSettings {
    std::string uploadUrl;  // the service's form-upload address
    std::string bucket = "ulvane-hz";
    std::string accessKey;
    std::string secretKey;
};

}  // namespace Ulvane
