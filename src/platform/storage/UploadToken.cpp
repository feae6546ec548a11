/*
 * Builds and checks upload tokens of three parts joined by colons: access key, signature and
 * policy text. Making a token writes the policy as JSON, encodes it and signs the encoded text,
 * not the JSON. Checking runs the other way: it splits the token, signs the received policy text
 * again, and decodes and parses it only once the signatures match. Failures come back as an error
 * text in the result, and the functions share no state but the alphabet constant.
 */
#include "platform/storage/UploadToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace Ulvane::Platform {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Encodes three bytes as four characters, with '=' for the places that have no byte behind them.
// The 20 bytes of a SHA-1 digest give 28 characters, the last of them '='.
std::string Base64Url(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Reads zero past the end, so a last group of one or two bytes still fills 24 bits.
        const auto byte = [&](std::size_t at) {
            return at < bytes.size() ? static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) : 0U;
        };
        const std::uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        const std::size_t left = bytes.size() - i;
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

// Strict: whole groups of four, padding only at the end.
std::optional<std::string> FromBase64Url(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // Stops at two, so a third '=' is left in the text and fails the alphabet lookup below, as
    // does one in the middle.
    while (padding < 2 && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const auto value = kAlphabet.find(text[i]);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            bytes += static_cast<char>(group >> 16 & 255);
            bytes += static_cast<char>(group >> 8 & 255);
            bytes += static_cast<char>(group & 255);
            group = 0;
        }
    }
    // A short last group holds 18 or 12 bits, of which the lowest 2 or 4 are filler. "QQ==" gives
    // 16 << 6 | 16 = 1040, and 1040 >> 4 = 65, the letter A.
    if (padding == 1) {
        bytes += static_cast<char>(group >> 10 & 255);
        bytes += static_cast<char>(group >> 2 & 255);
    } else if (padding == 2) {
        bytes += static_cast<char>(group >> 4 & 255);
    }
    return bytes;
}

std::string Signature(std::string_view secretKey, std::string_view payload) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    HMAC(EVP_sha1(), secretKey.data(), static_cast<int>(secretKey.size()),
         reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), digest.data(), &size);
    return Base64Url(std::string_view(reinterpret_cast<const char*>(digest.data()), size));
}

UploadTokenCheck Refused(const char* error) {
    return UploadTokenCheck{.error = error};
}

}  // namespace

std::string UploadToken::Make(std::string_view accessKey, std::string_view secretKey, std::string_view bucket,
                              std::string_view key, std::int64_t deadline) {
    // The ordered type keeps insertion order, so scope is written first; the plain JSON type would
    // sort the names and put deadline first.
    nlohmann::ordered_json policy;
    policy["scope"] = std::string(bucket) + ":" + std::string(key);
    policy["deadline"] = deadline;
    // Invalid UTF-8 in a key is replaced rather than thrown at the caller; no service takes it anyway.
    const auto payload = Base64Url(policy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return std::string(accessKey) + ":" + Signature(secretKey, payload) + ":" + payload;
}

UploadTokenCheck UploadToken::Verify(std::string_view token, std::string_view secretKey, std::int64_t now) {
    const auto first = token.find(':');
    const auto second = first == std::string_view::npos ? first : token.find(':', first + 1);
    // Exactly two colons are accepted, and the access key before the first must not be empty.
    if (second == std::string_view::npos || token.find(':', second + 1) != std::string_view::npos || first == 0) {
        return Refused("malformed token");
    }
    const auto signature = token.substr(first + 1, second - first - 1);
    const auto payload = token.substr(second + 1);
    const auto expected = Signature(secretKey, payload);
    // The lengths are compared first because CRYPTO_memcmp reads the same count from both sides;
    // its running time does not depend on where they differ.
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
        return Refused("bad signature");
    }
    const auto text = FromBase64Url(payload);
    if (!text) {
        return Refused("malformed token");
    }
    // With exceptions off, broken JSON yields a discarded value, which fails the `is_object` test.
    const auto policy = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: each member is looked up only after `contains` has found it. An unsigned
    // deadline above INT64_MAX is refused because it would turn negative in the conversion below.
    if (!policy.is_object() || !policy.contains("scope") || !policy["scope"].is_string() ||
        !policy.contains("deadline") || !policy["deadline"].is_number_integer() ||
        (policy["deadline"].is_number_unsigned() && policy["deadline"].get<std::uint64_t>() > INT64_MAX)) {
        return Refused("malformed token");
    }
    const auto deadline = policy["deadline"].get<std::int64_t>();
    // The deadline itself still counts: with deadline 100, a `now` of 100 passes and 101 is
    // expired.
    if (now > deadline) {
        return Refused("expired token");
    }
    return UploadTokenCheck{.accessKey = std::string(token.substr(0, first)),
                            .scope = policy["scope"].get<std::string>(),
                            .deadline = deadline};
}

}  // namespace Ulvane::Platform
