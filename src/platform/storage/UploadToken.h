#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

// What `UploadToken::Verify` read from a token.
struct UploadTokenCheck {
    std::string accessKey;
    std::string scope;          // "bucket:key": the one object the token lets its holder write
    std::int64_t deadline = 0;  // seconds since 1970, the last second the token is good for
    std::string error;          // empty when the token is sound; then the members above are set

    bool Failed() const { return !error.empty(); }
};

// The upload token of the object-storage service: accessKey + ":" + base64url(HMAC-SHA1(secretKey,
// P)) + ":" + P, where P is the base64url text of the policy {"scope":"bucket:key","deadline":D}
// written without spaces, scope first. base64url is the standard one ('-' and '_' for '+' and
// '/') and keeps its '=' padding, which the service's tokens carry. The secret key never
// leaves the caller; neither function logs anything.
class UploadToken {
public:
    // A token that allows writing `key` into `bucket` until `deadline` (seconds since 1970).
    static std::string Make(std::string_view accessKey, std::string_view secretKey, std::string_view bucket,
                            std::string_view key, std::int64_t deadline);

    // Checks the signature against `secretKey` and the deadline against `now` (seconds since
    // 1970). Errors: "malformed token", "bad signature", "expired token". The caller still
    // compares the access key and the scope with what is being written.
    static UploadTokenCheck Verify(std::string_view token, std::string_view secretKey, std::int64_t now);
};

}  // namespace Ulvane::Platform
