#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ulvane::Platform {

// One file of a package.
struct AssetEntry {
    std::string address;            // what the module asks for; a key, never part of a path
    std::vector<std::string> tags;  // download groups
    std::uint64_t size = 0;         // bytes
    std::string sha256;             // 64 lowercase hexadecimal digits; the file's name in the store
    std::string url;                // relative to the package's address on the content server

    bool HasTag(std::string_view tag) const;
};

// What a package holds at one version. On the server, as JSON:
// {"package": "GiftPackage", "version": "3", "entries": [{"address": "...", "tags": ["..."],
//  "size": 12, "sha256": "...", "url": "files/..."}]}
class AssetManifest {
public:
    AssetManifest() = default;

    // Throws `AssetException` naming the member at fault (for example "entries[2].sha256").
    static AssetManifest Parse(std::string_view json);

    const std::string& Package() const { return _package; }
    const std::string& Version() const { return _version; }
    const std::vector<AssetEntry>& Entries() const { return _entries; }
    bool IsEmpty() const { return _package.empty(); }

    // The entry of `address`, or nullptr.
    const AssetEntry* Find(std::string_view address) const;

private:
    std::string _package;
    std::string _version;
    std::vector<AssetEntry> _entries;
    std::unordered_map<std::string, std::size_t> _byAddress;
};

}  // namespace Ulvane::Platform
