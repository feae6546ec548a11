#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane::Sandbox {

// A folder whose files are served by their path relative to it. A request is looked up in an
// index of what the folder holds and never joined onto it, so no request text reaches the file
// system; symbolic links are left out of the index, so nothing outside the folder is reachable.
// Any thread.
class FileFolder {
public:
    // `root` need not exist yet: the folder is then empty.
    explicit FileFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }

    // The file at `relative` ("gift/v15/Android/Online/GiftPackage.version"), or nothing. An
    // unknown path reads the folder again once, so that files added since are found.
    std::optional<std::filesystem::path> Find(std::string_view relative);

    // Stores `bytes` under a new random name ending in `extension` (letters and digits only,
    // at most 8) and answers the name. Creates the folder when needed. Throws on failure.
    std::string Store(std::string_view bytes, std::string_view extension);

    // Stores `bytes` so that `Find(key)` answers them, replacing an earlier file of that key. The
    // file gets a random name of its own, so the key never reaches the file system; keys last as
    // long as this object. Throws `std::invalid_argument` for a key that `IsSafeRelativePath`
    // refuses, and on a failed write.
    void StoreAs(std::string_view key, std::string_view bytes);

private:
    void Rescan();

    std::filesystem::path _root;
    std::mutex _mutex;
    std::map<std::string, std::filesystem::path, std::less<>> _index;
    std::map<std::string, std::filesystem::path, std::less<>> _keys;  // of `StoreAs`; kept over rescans
};

}  // namespace Ulvane::Sandbox
