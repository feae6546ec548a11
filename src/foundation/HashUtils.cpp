/*
 * Computes MD5 digests of text and of the start of files, with one function, `Md5`, doing the
 * hashing for all of them. The byte forms do the work, the string forms put their result through
 * `ToHex`, and the asynchronous forms run their blocking counterpart on the thread pool, with
 * arguments taken by value.
 */
#include "foundation/HashUtils.h"

#include "platform/base/ThreadPool.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace Ulvane {
namespace {

// Zero bytes are valid input and give the digest of empty data. The library's start-up result is
// kept, so after a failed start every later call throws as well.
HashUtils::Digest Md5(const void* data, std::size_t size) {
    // Without its exit-time clean-up, the library's per-thread state is freed when each pool
    // thread ends, even when that happens after the process's static clean-up began.
    static const bool initialised = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    if (!initialised) {
        throw std::runtime_error("the crypto library did not start");
    }
    HashUtils::Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data, size, reinterpret_cast<unsigned char*>(digest.data()), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error("MD5 is not available");
    }
    return digest;
}

[[noreturn]] void FailFile(const std::string& what, const std::string& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

}  // namespace

HashUtils::Digest HashUtils::MD5Bytes(std::string_view text) {
    return Md5(text.data(), text.size());
}

std::string HashUtils::MD5String(std::string_view text) {
    return ToHex(MD5Bytes(text));
}

// The bound is 1,126,400 bytes, so files that agree up to there share a digest whatever follows.
HashUtils::Digest HashUtils::FileTruncateMD5Bytes(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        FailFile("cannot open the file to hash", path, errno);
    }
    // One read, as long as the bound: what it returns is what counts.
    std::vector<unsigned char> buffer(FileTruncateLength);
    const auto read = std::fread(buffer.data(), 1, buffer.size(), file.get());
    // A short read alone is just the end of a small file; only the stream's error flag makes it a
    // failure. EIO stands in when errno is 0, which would read as success.
    if (read < buffer.size() && std::ferror(file.get())) {
        FailFile("cannot read the file to hash", path, errno != 0 ? errno : EIO);
    }
    return Md5(buffer.data(), read);
}

std::string HashUtils::FileTruncateMD5String(const std::string& path) {
    return ToHex(FileTruncateMD5Bytes(path));
}

Platform::Future<HashUtils::Digest> HashUtils::MD5BytesAsync(std::string text) {
    // The closure owns the text, since the pool may run it after the caller has returned.
    return Platform::ThreadPool::Instance().Run([text = std::move(text)] { return MD5Bytes(text); });
}

Platform::Future<std::string> HashUtils::MD5StringAsync(std::string text) {
    return Platform::ThreadPool::Instance().Run([text = std::move(text)] { return MD5String(text); });
}

Platform::Future<HashUtils::Digest> HashUtils::FileTruncateMD5BytesAsync(std::string path) {
    return Platform::ThreadPool::Instance().Run([path = std::move(path)] { return FileTruncateMD5Bytes(path); });
}

Platform::Future<std::string> HashUtils::FileTruncateMD5StringAsync(std::string path) {
    return Platform::ThreadPool::Instance().Run([path = std::move(path)] { return FileTruncateMD5String(path); });
}

std::string HashUtils::ToHex(const Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const auto byte : digest) {
        const auto value = std::to_integer<unsigned>(byte);
        // High half first: 0xaf gives 10 and 15, hence "af".
        text += digits[value >> 4];
        text += digits[value & 0xF];
    }
    return text;
}

}  // namespace Ulvane
