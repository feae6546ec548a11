#pragma once
#include "platform/assets/AssetManifest.h"
#include "platform/base/Future.h"
#include "platform/base/Lifetime.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace Ulvane::Platform {

class AssetPackage;

// Downloads the entries of one tag that the store lacks, a few files at a time, each verified
// by size and SHA-256 before it is moved into place. Made by `AssetPackage::CreateDownloader`;
// the package must outlive it. Destroying it cancels the transfers in flight (their partial
// files stay, so a later download resumes them). Main thread only.
class AssetDownloader {
public:
    enum class Status { Ready, Running, Succeeded, Failed };

    struct Settings {
        int parallelFiles = 10;
        int retries = 3;  // further attempts per file; each resumes what the last one kept
        double fileTimeoutSeconds = 60;
    };

    AssetDownloader(AssetPackage& package, std::string tag, std::vector<AssetEntry> missing, Settings settings);
    AssetDownloader(const AssetDownloader&) = delete;
    AssetDownloader& operator=(const AssetDownloader&) = delete;

    const std::string& Tag() const { return _tag; }
    int FileCount() const { return static_cast<int>(_missing.size()); }
    std::uint64_t TotalBytes() const { return _total; }
    std::uint64_t DownloadedBytes() const;
    // 0 to 1: downloaded over total bytes; 0 while the total is 0 or after a failure, 1 once succeeded.
    double Progress() const;
    Status GetStatus() const { return _status; }
    bool IsDone() const { return _status == Status::Succeeded || _status == Status::Failed; }
    const std::string& Error() const { return _error; }

    // Starts the transfers; with nothing to fetch it succeeds at once. Only the first call counts.
    void Start();
    // Completes when done; throws `AssetException` with `Error()` on failure.
    Future<void> Done() const { return _done.GetFuture(); }

private:
    Task<> Worker();
    void Finish(std::string error);

    AssetPackage& _package;
    std::string _tag;
    std::vector<AssetEntry> _missing;
    Settings _settings;
    std::uint64_t _total = 0;
    std::map<std::string, std::uint64_t> _received;  // hash -> bytes so far
    std::deque<const AssetEntry*> _queue;
    int _workers = 0;
    Status _status = Status::Ready;
    std::string _error;
    Completion<void> _done;
    Lifetime _lifetime;  // last: its tasks end before the state they use
};

}  // namespace Ulvane::Platform
