#pragma once
#include "platform/assets/AssetManifest.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Ulvane::Platform {

// The local files of one package: a folder holding each verified file under its SHA-256 and
// the current manifest as "manifest.json". The index of what is present is kept in memory,
// read from the folder by `Scan`. The object is main-thread state; the static functions do
// the blocking I/O and may run on any thread.
class AssetStore {
public:
    struct Contents {
        std::map<std::string, std::uint64_t> files;  // hash -> bytes
        std::optional<std::string> manifest;         // the stored manifest's text
    };

    explicit AssetStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path PathOf(const std::string& sha256) const { return _folder / sha256; }
    bool Has(const AssetEntry& entry) const;
    void Add(const std::string& sha256, std::uint64_t size) { _files[sha256] = size; }
    void Reset(Contents contents) { _files = std::move(contents.files); }

    // Creates the folder if needed, drops temporary files left by a crash (partial files stay
    // for resume), and lists the stored files and manifest. Throws `AssetException`.
    static Contents Scan(const std::filesystem::path& folder);
    // Replaces the stored manifest in one step. Throws `AssetException`.
    static void WriteManifest(const std::filesystem::path& folder, const std::string& text);
    static std::string ReadFile(const std::filesystem::path& file);

private:
    std::filesystem::path _folder;
    std::map<std::string, std::uint64_t> _files;
};

}  // namespace Ulvane::Platform
