/*
 * Plays the object storage of the sandbox with one key pair that lives as long as the feature
 * object. TokenFor signs with that pair, the storage route publishes it, and the upload form
 * verifies against it, so a token from another run does not match. The form handler goes from
 * cheap checks of the fields to the token and its scope, and stores the file last, so a refused
 * form writes nothing.
 */
#include "sandbox/features/Upload.h"

#include "platform/assets/Sha256.h"
#include "platform/storage/UploadToken.h"
#include "sandbox/ApiCall.h"
#include "sandbox/RouteTable.h"
#include "sandbox/SafePath.h"
#include "sandbox/Secrets.h"
#include "sandbox/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace Ulvane::Sandbox {
namespace {

using Platform::UploadToken;

// Counted in bytes, not characters: a Chinese character takes three of them in UTF-8.
constexpr std::size_t kLongestKey = 1024;

FormAnswer Refuse(int status, std::string_view error) {
    return {status, nlohmann::json{{"error", error}}.dump()};
}

// Whole seconds of the system clock, used both to set a token's deadline and to check it, so the
// two are comparable.
std::int64_t Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

Upload::Upload(World& world) : _world(world), _accessKey(RandomHex(20)), _secretKey(RandomHex(20)) {}

// The token carries an absolute deadline: made at second 1000 for 3600 seconds, it names 4600.
std::string Upload::TokenFor(std::string_view key, std::int64_t seconds) const {
    return UploadToken::Make(_accessKey, _secretKey, kBucket, key, Now() + seconds);
}

void Upload::AddRoutes(RouteTable& routes) {
    // The secret key goes out too, because the module signs recording uploads itself. That is
    // only acceptable for this loopback development aid, whose keys die with the process; a real
    // service never hands its secret key to a client.
    routes.Get(Base::Sandbox, "storage", Access::Open, [this](ApiCall&) -> nlohmann::json {
        return {{"upload_url", _world.origin + "/upload"},
                {"files_url", _world.origin + "/files/"},
                {"bucket", kBucket},
                {"access_key", _accessKey},
                {"secret_key", _secretKey}};
    });

    routes.AddForm(
        {"/upload", [this](World& world, const FormFields& fields) -> FormAnswer {
             const auto token = fields.find("token");
             const auto key = fields.find("key");
             const auto file = fields.find("file");
             // Only the presence of the fields is tested here; a file field with empty content
             // goes on and is stored as an empty file.
             if (token == fields.end() || key == fields.end() || file == fields.end()) {
                 return Refuse(400, "the form needs token, key and file");
             }
             const auto& name = key->second.content;
             if (name.size() > kLongestKey || !IsSafeRelativePath(name)) {
                 return Refuse(400, "invalid key");
             }
             const auto check = UploadToken::Verify(token->second.content, _secretKey, Now());
             if (check.Failed()) {
                 return Refuse(401, check.error);
             }
             if (check.accessKey != _accessKey) {
                 return Refuse(401, "unknown access key");
             }
             // The scope is compared as a whole, so a token for "ulvane-hz:a/b" does not cover
             // "a/b2" or the folder "a".
             if (check.scope != fmt::format("{}:{}", kBucket, name)) {
                 return Refuse(403, "the token does not allow this key");
             }
             world.uploads.StoreAs(name, file->second.content);
             return {200, nlohmann::json{{"key", name}, {"hash", Platform::Sha256Of(file->second.content)}}.dump()};
         }});
}

ULVANE_SANDBOX_FEATURE(Upload)

}  // namespace Ulvane::Sandbox
