/*
 * Puts the new contents under the final name only after write, flush and close have all succeeded.
 * The flush has to come before the rename, or a power loss could leave the target's name on a file
 * whose data never reached the disk.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Ulvane::Platform {
namespace {

// Takes the error as a number because unlink may overwrite errno.
[[noreturn]] void Fail(int error, const std::string& what, const std::string& temporary) {
    ::unlink(temporary.c_str());
    throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

void AtomicFile::Write(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot create " + temporary);
    }
    while (!contents.empty()) {
        const auto written = ::write(file, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            const int error = written < 0 ? errno : ENOSPC;
            ::close(file);
            Fail(error, "cannot write " + temporary, temporary);
        }
        // A write may take only part: of 10 bytes with 4 written, the last 6 go round again.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(file) != 0) {
        // Copied first, since close may change errno.
        const int error = errno;
        ::close(file);
        Fail(error, "cannot flush " + temporary, temporary);
    }
    if (::close(file) != 0) {
        Fail(errno, "cannot close " + temporary, temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail(errno, "cannot replace " + path, temporary);
    }
    // Make the rename itself durable; a failure here leaves a good file either way.
    const auto folder = std::filesystem::path(path).parent_path();
    const int directory = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

}  // namespace Ulvane::Platform
