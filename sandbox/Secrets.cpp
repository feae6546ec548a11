/*
 * Draws random bytes from OpenSSL and spells them as hexadecimal text, or throws when the
 * generator fails.
 */
#include "sandbox/Secrets.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace Ulvane::Sandbox {

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("the secure random generator failed");
    }
    std::string text;
    for (const auto byte : buffer) {
        // The zero padding keeps two digits a byte: 10 gives "0a", so 16 bytes make 32 characters.
        text += fmt::format("{:02x}", byte);
    }
    return text;
}

}  // namespace Ulvane::Sandbox
