#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>
#include <utility>

namespace Ulvane {

struct GetTokenRequestQueries {
    int type = 0;     // kind of upload; 2 for an avatar icon
    std::string key;  // the object key that the token lets its holder write
};
ULVANE_RECORD(GetTokenRequestQueries, type, key)

struct GetTokenResponse {
    std::string token;  // for the cloud storage's upload form
};
ULVANE_RECORD(GetTokenResponse, token)

// An upload token for the avatar icon under `key`. Answer: GetTokenResponse.
class GetTokenRequest : public BaseApiRequireAccountRequest {
public:
    explicit GetTokenRequest(std::string key)
        : BaseApiRequireAccountRequest("user/getqiniuKey",
                                       {.queries = GetTokenRequestQueries{.type = 2, .key = std::move(key)}}) {}
};

}  // namespace Ulvane
