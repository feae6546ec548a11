/*
 * Maps folder and file names to paths under one process-wide root, held with its mutex in this
 * file rather than in the instance, so the path functions are static. `SetPersistentDataPath` must
 * come first: until then each path request throws, while the clean-up of leftover downloads simply
 * returns.
 */
#include "foundation/FileManager.h"

#include "platform/http/HttpClient.h"

#include <fmt/format.h>

#include <filesystem>
#include <mutex>
#include <random>
#include <stdexcept>

namespace Ulvane {
namespace {

std::mutex mutex;
std::string root;

std::filesystem::path CreatedRoot() {
    std::filesystem::path path(FileManager::PersistentDataPath());
    std::filesystem::create_directories(path);
    return path;
}

// Temporary names must not repeat across processes that share the folder, so they draw on
// the system's entropy rather than on the seedable generator of the module.
std::string NewIdentifier() {
    // Two 32-bit draws fill the 64-bit seed, and each thread has its own generator, so no lock is
    // needed.
    thread_local std::mt19937_64 generator{std::random_device{}() ^
                                           (static_cast<std::uint64_t>(std::random_device{}()) << 32)};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // Low 16 bits of 0xFABC become 0x4ABC, so the third group starts with 4; the fourth starts
    // with 8, 9, a or b.
    high = (high & ~0xF000ULL) | 0x4000ULL;          // version 4
    low = (low & ~(0x3ULL << 62)) | (0x2ULL << 62);  // the standard variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFULL);
}

}  // namespace

FileManager& FileManager::Instance() {
    static auto* instance = new FileManager();
    return *instance;
}

void FileManager::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(mutex);
    root = std::move(path);
}

std::string FileManager::PersistentDataPath() {
    std::lock_guard lock(mutex);
    if (root.empty()) {
        throw std::logic_error("the persistent data folder is not set");
    }
    return root;
}

std::string FileManager::GetDir(std::string_view name) {
    auto path = CreatedRoot();
    // An empty name means the root itself; joining it would add a trailing separator.
    if (!name.empty()) {
        path /= name;
        std::filesystem::create_directories(path);
    }
    return path.string();
}

std::string FileManager::GetDir(Dir dir) {
    return GetDir(FolderNameOf(dir));
}

std::string FileManager::GetPath(Dir dir, std::string_view name) {
    return (std::filesystem::path(GetDir(dir)) / name).string();
}

// Creates just the root; folders inside `relativePath` are left to the caller.
std::string FileManager::GetPath(std::string_view relativePath) {
    return (CreatedRoot() / relativePath).string();
}

void FileManager::RemoveUnfinishedDownloads() {
    {
        // The lock ends with this block, as `PersistentDataPath` below takes the same
        // non-recursive mutex and would deadlock.
        std::lock_guard lock(mutex);
        if (root.empty()) {
            return;
        }
    }
    for (const auto dir : {Dir::ImageCache, Dir::AudioCache, Dir::LyricsCache}) {
        std::error_code error;
        const auto folder = std::filesystem::path(PersistentDataPath()) / FolderNameOf(dir);
        // With `error` passed, a folder that does not exist yet gives an empty range instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (Platform::HttpClient::IsUnfinishedDownload(entry.path())) {
                std::filesystem::remove(entry.path(), error);
            }
        }
    }
}

std::string FileManager::GetTmpPath() {
    return GetPath(Dir::Tmp, NewIdentifier());
}

}  // namespace Ulvane
