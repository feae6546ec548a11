/*
 * Keeps a package's files on disk under their hashes, beside one manifest, and answers from memory
 * which of them are present. `Scan` reads the folder into a `Contents`, which `Reset` turns into
 * the index that `Has` consults; the static functions touch only the disk, so a manifest written
 * or a file added there does not change the index by itself.
 */
#include "platform/assets/AssetStore.h"

#include "platform/assets/AssetException.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Ulvane::Platform {
namespace {

constexpr const char* kManifestName = "manifest.json";

bool IsHashName(const std::string& name) {
    return name.size() == 64 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

[[noreturn]] void FailSystem(std::string_view what, int error) {
    throw AssetException(fmt::format("{}: {}", what, std::strerror(error)));
}

}  // namespace

// The size must match as well as the hash: a file indexed with 100 bytes does not satisfy an entry
// of 120, and counts as absent.
bool AssetStore::Has(const AssetEntry& entry) const {
    const auto found = _files.find(entry.sha256);
    return found != _files.end() && found->second == entry.size;
}

AssetStore::Contents AssetStore::Scan(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw AssetException("the asset folder could not be made: " + error.message());
    }
    Contents contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        // Matches the names `WriteManifest` gives its temporary files, which remain when the
        // process ends before the rename.
        if (name.find(".tmp-") != std::string::npos) {
            std::filesystem::remove(entry.path(), error);
        } else if (IsHashName(name) && entry.is_regular_file(error)) {
            // The size comes from the directory entry and the content is not hashed again here, so
            // a scan does not read the stored files through.
            contents.files[name] = entry.file_size(error);
        }
    }
    if (std::filesystem::exists(folder / kManifestName, error)) {
        contents.manifest = ReadFile(folder / kManifestName);
    }
    return contents;
}

void AssetStore::WriteManifest(const std::filesystem::path& folder, const std::string& text) {
    const auto target = folder / kManifestName;
    // The temporary file lies in the target's own folder, because `rename` replaces a file
    // atomically only within one file system.
    auto temp = (folder / (std::string(kManifestName) + ".tmp-XXXXXX")).string();
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        FailSystem("the manifest could not be stored", errno);
    }
    std::size_t done = 0;
    int error = 0;
    // `write` may take fewer bytes than asked, so the loop goes on from `done`; an interrupted
    // call is simply repeated.
    while (done < text.size() && error == 0) {
        const auto written = write(fd, text.data() + done, text.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // The bytes must reach the disk before the rename, or a power loss could leave the final name
    // on an incomplete manifest.
    if (error == 0 && fsync(fd) != 0) {
        error = errno;
    }
    close(fd);
    if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    // `error` was saved at the failing call, since `close` and `unlink` may overwrite `errno`. The
    // old manifest is still in place here.
    if (error != 0) {
        unlink(temp.c_str());
        FailSystem("the manifest could not be stored", error);
    }
}

std::string AssetStore::ReadFile(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw AssetException("a stored file could not be read");
    }
    std::stringstream bytes;
    bytes << input.rdbuf();
    return bytes.str();
}

}  // namespace Ulvane::Platform
