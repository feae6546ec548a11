#pragma once
#include "foundation/AssetsMode.h"
#include "foundation/AssetsPackageDownloadStatus.h"
#include "foundation/Async.h"

#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

namespace Platform {
class AssetDownloader;
class AssetPackage;
}  // namespace Platform

// Downloads the files of one tag that a package lacks: asks the newest version, updates the
// manifest to it, then fetches what is missing (10 files at a time, 3 retries per file, 60 s
// time-outs). It advances only when stepped: `MoveNext` once per frame from a routine, or
// `RunAsync`, which steps as each stage completes. Made by `Package::DownloadAsync`; the
// package must outlive it, and destroying it cancels its transfers (what arrived stays).
// Main thread only.
class AssetsPackageDownloadOperation {
public:
    AssetsPackageDownloadOperation(Platform::AssetPackage& package, std::string tag, AssetsMode mode);
    ~AssetsPackageDownloadOperation();
    AssetsPackageDownloadOperation(const AssetsPackageDownloadOperation&) = delete;
    AssetsPackageDownloadOperation& operator=(const AssetsPackageDownloadOperation&) = delete;

    const std::string& Tag() const { return _tag; }
    AssetsMode Mode() const { return _mode; }
    // The step's current value.
    AssetsPackageDownloadStatus Current() const { return _status; }
    bool IsDone() const;
    bool IsSucceeded() const { return _status == AssetsPackageDownloadStatus::Succeeded; }
    // 0 to 1: 1 outside `Host` mode or once succeeded; 0 before the file transfers and after
    // a failure; otherwise the bytes downloaded over the bytes to download, and 0 while those
    // are 0.
    double Progress() const;

    // Advances by one step; true while work remains.
    bool MoveNext();
    // Starts over: `None` in `Host` mode, `Succeeded` otherwise. Running work is dropped.
    void Reset();
    // Steps to the end, waiting for each stage instead of polling; true when it succeeded.
    // The operation must outlive the task.
    Task<bool> RunAsync();

private:
    struct Stage;  // one stage's work, run in `_lifetime`
    std::shared_ptr<Stage> Begin(Task<> work);
    static Task<> RunStage(std::shared_ptr<Stage> stage, Task<> work);
    Task<> AskVersion();
    Task<> UpdateManifest();
    Task<> AwaitFiles();
    // True, and `Failed` from now on, when the current stage is missing or has failed.
    bool StageFailed();
    bool Fail(const std::string& why);

    Platform::AssetPackage& _package;
    std::string _tag;
    AssetsMode _mode;
    AssetsPackageDownloadStatus _status = AssetsPackageDownloadStatus::None;
    std::shared_ptr<Stage> _stage;
    std::string _version;
    std::unique_ptr<Platform::AssetDownloader> _downloader;
    Lifetime _lifetime;  // last: its tasks end before the state they use
};

}  // namespace Ulvane
