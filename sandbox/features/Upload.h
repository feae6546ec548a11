#pragma once
#include "sandbox/Feature.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ulvane::Sandbox {

// The object-storage service: POST /upload takes the form fields `token`, `key` and `file`,
// checks the token (this start's access key, a good signature, not past its deadline, scope
// exactly bucket ":" key), keeps the file under its key in the uploads folder and answers
// {"key": …, "hash": SHA-256 in hexadecimal}; GET /files/<key> serves it back. A refusal is an
// HTTP error status with {"error": …}: 400 for a missing field or a key that is no plain relative
// path, 401 for a bad or expired token, 403 for a token of another bucket or key.
//
// GET /sandbox/storage answers what the module's storage settings need: `upload_url`,
// `files_url`, `bucket`, `access_key` and `secret_key`. Both keys are made afresh at each start.
class Upload : public Feature {
public:
    static constexpr std::string_view kBucket = "ulvane-hz";

    explicit Upload(World& world);
    void AddRoutes(RouteTable& routes) override;

    // A token that lets its holder write `key` for `seconds`, for the back end's token route.
    std::string TokenFor(std::string_view key, std::int64_t seconds = 3600) const;

private:
    World& _world;
    std::string _accessKey;
    std::string _secretKey;
};

}  // namespace Ulvane::Sandbox
