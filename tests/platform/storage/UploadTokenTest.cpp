#include "platform/storage/UploadToken.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace Ulvane::Platform {
namespace {

constexpr std::int64_t kDeadline = 1700003600;

std::string Base64Url(const std::string& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int size =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(size));
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
}

// A correctly signed token around any payload text, so that the policy's own checks are reached.
std::string SignedToken(const std::string& payload) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha1(), "sk", 2, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), digest, &size);
    return "ak:" + Base64Url(std::string(reinterpret_cast<const char*>(digest), size)) + ":" + payload;
}

// Written with the command-line tools, not with this code:
//   P=$(printf '{"scope":"ulvane-hz:%s","deadline":1700003600}' "$key" | base64 -w0 | tr '+/' '-_')
//   S=$(printf %s "$P" | openssl dgst -sha1 -hmac sk-secret -binary | base64 -w0 | tr '+/' '-_')
//   echo "ak-test:$S:$P"
TEST(UploadTokenTest, MatchesTokensMadeByHand) {
    const struct {
        const char* key;
        const char* token;
    } cases[] = {
        {"a/b/m.aac",
         "ak-test:me3iTmMKAr9-9FPiNnGJPYrcrFY=:"
         "eyJzY29wZSI6InVsdmFuZS1oejphL2IvbS5hYWMiLCJkZWFkbGluZSI6MTcwMDAwMzYwMH0="},
        {"unity/face/icon_3f2b~?.png",
         "ak-test:mMeDhzw3wsG47aHXHL9PF3jFCJs=:"
         "eyJzY29wZSI6InVsdmFuZS1oejp1bml0eS9mYWNlL2ljb25fM2YyYn4_LnBuZyIsImRlYWRsaW5lIjoxNzAwMDAzNjAwfQ=="},
        {"rec/你好.aac",
         "ak-test:GOajD7f95cPObughfQM9XU7BjtU=:"
         "eyJzY29wZSI6InVsdmFuZS1oejpyZWMv5L2g5aW9LmFhYyIsImRlYWRsaW5lIjoxNzAwMDAzNjAwfQ=="},
    };
    for (const auto& [key, token] : cases) {
        EXPECT_EQ(UploadToken::Make("ak-test", "sk-secret", "ulvane-hz", key, kDeadline), token) << key;
        const auto check = UploadToken::Verify(token, "sk-secret", kDeadline);
        EXPECT_EQ(check.error, "") << key;
        EXPECT_EQ(check.accessKey, "ak-test");
        EXPECT_EQ(check.scope, std::string("ulvane-hz:") + key);
        EXPECT_EQ(check.deadline, kDeadline);
    }
    // Quotes and backslashes in a key stay inside the scope's text.
    const auto odd = UploadToken::Make("ak", "sk", "b", R"(x","deadline":9999999999,"y":"\)", 100);
    EXPECT_EQ(UploadToken::Verify(odd, "sk", 100).scope, R"(b:x","deadline":9999999999,"y":"\)");
    EXPECT_EQ(UploadToken::Verify(odd, "sk", 101).error, "expired token");
}

TEST(UploadTokenTest, RefusesTamperedExpiredAndMalformedTokens) {
    const auto token = UploadToken::Make("ak-test", "sk-secret", "ulvane-hz", "a/b/m.aac", kDeadline);
    const auto signatureAt = token.find(':') + 1;
    const auto payloadAt = token.rfind(':') + 1;
    auto flippedSignature = token;
    flippedSignature[signatureAt] = flippedSignature[signatureAt] == 'A' ? 'B' : 'A';
    // The same policy for another key, with the first token's signature.
    const auto other = UploadToken::Make("ak-test", "sk-secret", "ulvane-hz", "a/b/other.aac", kDeadline);
    const auto swappedPolicy = token.substr(0, payloadAt) + other.substr(other.rfind(':') + 1);

    const struct {
        std::string token;
        std::string secret;
        std::int64_t now;
        const char* error;
    } cases[] = {
        {token, "sk-secret", kDeadline, ""},
        {token, "sk-secret", kDeadline + 1, "expired token"},
        {token, "sk-other", kDeadline, "bad signature"},
        {flippedSignature, "sk-secret", kDeadline, "bad signature"},
        {swappedPolicy, "sk-secret", kDeadline, "bad signature"},
        {token.substr(0, token.size() - 1), "sk-secret", kDeadline, "bad signature"},
        {"", "sk-secret", 0, "malformed token"},
        {"ak-test", "sk-secret", 0, "malformed token"},
        {"ak-test:sig", "sk-secret", 0, "malformed token"},
        {token.substr(signatureAt - 1), "sk-secret", 0, "malformed token"},  // no access key
        {token + ":more", "sk-secret", 0, "malformed token"},
    };
    for (const auto& [text, secret, now, error] : cases) {
        EXPECT_EQ(UploadToken::Verify(text, secret, now).error, error) << text;
    }

    EXPECT_EQ(UploadToken::Verify(SignedToken(Base64Url(R"({"scope":"b:k","deadline":5})")), "sk", 5).scope, "b:k");
    for (const std::string& payload :
         {std::string("not*base64"), std::string("abc"), Base64Url("{\"scope\""), Base64Url("[1]"),
          Base64Url(R"({"scope":"b:k"})"), Base64Url(R"({"scope":"b:k","deadline":"5"})"),
          Base64Url(R"({"scope":"b:k","deadline":5.5})"), Base64Url(R"({"scope":1,"deadline":5})"),
          Base64Url(R"({"scope":"b:k","deadline":18446744073709551615})")}) {
        EXPECT_EQ(UploadToken::Verify(SignedToken(payload), "sk", 0).error, "malformed token") << payload;
    }
}

}  // namespace
}  // namespace Ulvane::Platform
