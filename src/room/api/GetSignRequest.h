#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct GetSignResponse {
    std::string sig;  // the messaging login's signature, passed on unchanged
};
ULVANE_RECORD(GetSignResponse, sig)

// Also sent without an account: the back end's answer decides.
class GetSignRequest : public BaseKaraokeAccountRequest {
public:
    GetSignRequest() : BaseKaraokeAccountRequest("karaoke/user/login") {}
};

}  // namespace Ulvane
