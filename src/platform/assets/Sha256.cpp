/*
 * Computes SHA-256 through OpenSSL's digest interface, for bytes in memory or for a file read in
 * blocks. Both functions feed one `Hasher` and end with `Hex`, so equal content gives equal text
 * either way.
 */
#include "platform/assets/Sha256.h"

#include "platform/assets/AssetException.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace Ulvane::Platform {
namespace {

class Hasher {
public:
    Hasher() : _context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!_context || EVP_DigestInit_ex(_context.get(), EVP_sha256(), nullptr) != 1) {
            throw AssetException("SHA-256 is not available");
        }
    }
    void Add(const void* data, std::size_t size) { EVP_DigestUpdate(_context.get(), data, size); }
    // Finalizes the context, so it is called once, after the last `Add`.
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(_context.get(), digest, &length);
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) {
            // High half first: the byte 0xAF gives "a", then "f".
            hex += kDigits[digest[i] >> 4];
            hex += kDigits[digest[i] & 15];
        }
        return hex;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> _context;
};

}  // namespace

std::string Sha256Of(std::string_view bytes) {
    Hasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Hex();
}

std::string Sha256OfFile(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw AssetException("the file to check could not be read");
    }
    Hasher hasher;
    char buffer[64 * 1024];
    // The last, short block makes `read` fail yet still leaves bytes to hash, hence `gcount`. A
    // file of 100 KiB gives blocks of 65536 and 36864 bytes.
    while (input.read(buffer, sizeof(buffer)) || input.gcount() > 0) {
        hasher.Add(buffer, static_cast<std::size_t>(input.gcount()));
    }
    // Reaching the end also stops the loop; only `bad` tells a read error from it.
    if (input.bad()) {
        throw AssetException("the file to check could not be read");
    }
    return hasher.Hex();
}

}  // namespace Ulvane::Platform
