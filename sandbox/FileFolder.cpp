/*
 * Serves files of one folder through an in-memory index, and stores new files under random names.
 * Lookups try the explicitly keyed files first, then the index, and read the folder again on a
 * miss. Both maps are guarded by one mutex, which is taken for map work and folder scans but not
 * while file contents are written.
 */
#include "sandbox/FileFolder.h"

#include "sandbox/SafePath.h"
#include "sandbox/Secrets.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

namespace Ulvane::Sandbox {

FileFolder::FileFolder(std::filesystem::path root) : _root(std::move(root)) {
    std::lock_guard lock(_mutex);
    Rescan();
}

std::optional<std::filesystem::path> FileFolder::Find(std::string_view relative) {
    if (!IsSafeRelativePath(relative)) {
        return std::nullopt;
    }
    std::lock_guard lock(_mutex);
    // Keyed files win over a folder file with the same relative path.
    if (const auto keyed = _keys.find(relative); keyed != _keys.end()) {
        return keyed->second;
    }
    auto found = _index.find(relative);
    if (found == _index.end()) {
        Rescan();
        // The rescan cleared the map, so the old iterator is invalid and the search has to be
        // repeated.
        found = _index.find(relative);
    }
    if (found == _index.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string FileFolder::Store(std::string_view bytes, std::string_view extension) {
    const bool plain = !extension.empty() && extension.size() <= 8 &&
                       std::all_of(extension.begin(), extension.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    if (!plain) {
        throw std::invalid_argument("a stored file's extension is letters and digits");
    }
    const auto name = RandomHex(16) + "." + std::string(extension);
    std::filesystem::create_directories(_root);
    const auto target = _root / name;
    // The bytes go to a temporary name first and are renamed when complete, so the final name
    // never shows a half-written file. The inner block closes the stream before the rename.
    const auto temporary = _root / (name + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw std::runtime_error("the file could not be written");
        }
    }
    std::filesystem::rename(temporary, target);
    std::lock_guard lock(_mutex);
    // Indexed directly, so the new file is found without a rescan.
    _index[name] = target;
    return name;
}

void FileFolder::StoreAs(std::string_view key, std::string_view bytes) {
    if (!IsSafeRelativePath(key)) {
        throw std::invalid_argument("a stored file's key is a plain relative path");
    }
    // The key's own extension when it is a plain one, so that the file is easy to tell apart.
    const auto dot = key.rfind('.');
    // The last dot counts only when no slash follows it: "a/b.png" gives "png", while "a.b/c"
    // gives "bin".
    auto extension = dot == std::string_view::npos || key.find('/', dot) != std::string_view::npos
                         ? std::string_view("bin")
                         : key.substr(dot + 1);
    const bool plain = !extension.empty() && extension.size() <= 8 &&
                       std::all_of(extension.begin(), extension.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    // Must run before the lock below is taken: `Store` locks the same mutex, which is not
    // recursive, so holding it here would deadlock.
    const auto name = Store(bytes, plain ? extension : "bin");
    std::lock_guard lock(_mutex);
    // A new key yields an empty path, so there is nothing to remove. For a known key the old file
    // goes only after the new one has been written, and a failed removal is ignored.
    auto& path = _keys[std::string(key)];
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    path = _root / name;
}

// The caller must hold `_mutex`. A missing folder leaves the index empty, which is not an error.
void FileFolder::Rescan() {
    _index.clear();
    std::error_code error;
    if (!std::filesystem::is_directory(_root, error)) {
        return;
    }
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it(_root, options, error), end; !error && it != end;
         it.increment(error)) {
        // `symlink_status` looks at the link itself and does not follow it, so a link is not a
        // regular file and is skipped. An error here skips just this entry, because the increment
        // sets `error` anew.
        const auto status = it->symlink_status(error);
        if (error || !std::filesystem::is_regular_file(status)) {
            continue;
        }
        const auto relative = it->path().lexically_relative(_root).generic_string();
        if (IsSafeRelativePath(relative)) {
            _index[relative] = it->path();
        }
    }
}

}  // namespace Ulvane::Sandbox
