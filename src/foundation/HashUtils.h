#pragma once
#include "platform/base/Future.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Ulvane {

// MD5 digests that name cached files and identify recordings. Any thread; the asynchronous
// forms hash on the pool and complete on the main thread.
class HashUtils {
public:
    using Digest = std::array<std::byte, 16>;

    // The most of a file that the file digests read, so that a long recording is identified
    // without reading it whole.
    static constexpr std::size_t FileTruncateLength = 1100 * 1024;

    static Digest MD5Bytes(std::string_view text);        // of the UTF-8 bytes
    static std::string MD5String(std::string_view text);  // 32 lower-case hexadecimal digits

    // The digest of the file's first `FileTruncateLength` bytes (all of a shorter file).
    // Throws std::filesystem::filesystem_error when the file cannot be opened or read.
    static Digest FileTruncateMD5Bytes(const std::string& path);
    static std::string FileTruncateMD5String(const std::string& path);

    static Platform::Future<Digest> MD5BytesAsync(std::string text);
    static Platform::Future<std::string> MD5StringAsync(std::string text);
    static Platform::Future<Digest> FileTruncateMD5BytesAsync(std::string path);
    static Platform::Future<std::string> FileTruncateMD5StringAsync(std::string path);

    static std::string ToHex(const Digest& digest);
};

}  // namespace Ulvane
