/*
 * Drives a tag's download as a state machine in which MoveNext makes the transitions and the slow
 * work runs as tasks in _lifetime. Begin wraps each task in a Stage, which records when the work
 * ended and with what error; the next MoveNext reads that record and either starts the following
 * stage, finishes or fails. RunAsync is a loop over the same MoveNext, so polling and awaiting
 * follow one path.
 */
#include "foundation/AssetsPackageDownloadOperation.h"

#include "platform/assets/AssetDownloader.h"
#include "platform/assets/AssetPackage.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Ulvane {

using Status = AssetsPackageDownloadStatus;

// Held jointly by the operation and the coroutine running the work, so dropping _stage never
// leaves that coroutine writing to freed memory.
struct AssetsPackageDownloadOperation::Stage {
    bool running = true;
    std::string error;  // empty when it succeeded
    Completion<void> done;
};

AssetsPackageDownloadOperation::AssetsPackageDownloadOperation(Platform::AssetPackage& package, std::string tag,
                                                               AssetsMode mode)
    : _package(package), _tag(std::move(tag)), _mode(mode) {
    Reset();
}

AssetsPackageDownloadOperation::~AssetsPackageDownloadOperation() = default;

bool AssetsPackageDownloadOperation::IsDone() const {
    return _status == Status::Failed || _status == Status::Succeeded;
}

double AssetsPackageDownloadOperation::Progress() const {
    if (_mode != AssetsMode::Host || _status == Status::Succeeded) {
        return 1;
    }
    if (!_downloader) {
        return 0;
    }
    switch (_downloader->GetStatus()) {
        case Platform::AssetDownloader::Status::Succeeded:
            return 1;
        case Platform::AssetDownloader::Status::Failed:
            return 0;
        default:
            break;
    }
    // A tag of empty files has no bytes to count: it shows 0 until it has succeeded.
    const auto total = _downloader->TotalBytes();
    if (total == 0) {
        return 0;
    }
    // The casts come before the division because whole-number division would show 0 until the very
    // end: 30 of 120 bytes gives 0.25. The cap keeps the result within 1 if more bytes are counted
    // than the total.
    return std::min(1.0, static_cast<double>(_downloader->DownloadedBytes()) / static_cast<double>(total));
}

bool AssetsPackageDownloadOperation::MoveNext() {
    switch (_status) {
        case Status::None:
            _stage = Begin(AskVersion());
            _status = Status::UpdatingVersion;
            return true;
        case Status::UpdatingVersion:
            if (StageFailed()) {
                return false;
            }
            if (_stage->running) {
                return true;
            }
            _stage = Begin(UpdateManifest());
            _status = Status::UpdatingManifest;
            return true;
        case Status::UpdatingManifest:
            if (StageFailed()) {
                return false;
            }
            if (_stage->running) {
                return true;
            }
            _stage.reset();
            _downloader = _package.CreateDownloader(_tag);
            // Nothing is missing for this tag, so the operation succeeds here without ever
            // entering Downloading.
            if (_downloader->FileCount() == 0) {
                _status = Status::Succeeded;
                return false;
            }
            _downloader->Start();
            _stage = Begin(AwaitFiles());
            _status = Status::Downloading;
            return true;
        case Status::Downloading:
            if (StageFailed()) {
                return false;
            }
            if (_stage->running) {
                return true;
            }
            _status = Status::Succeeded;
            return false;
        case Status::Failed:
        case Status::Succeeded:
            return false;
    }
    return false;
}

void AssetsPackageDownloadOperation::Reset() {
    // The tasks go first because they use _version and _downloader, which are emptied below.
    _lifetime.Clear();
    _stage.reset();
    _downloader.reset();
    _version.clear();
    _status = _mode == AssetsMode::Host ? Status::None : Status::Succeeded;
}

Task<bool> AssetsPackageDownloadOperation::RunAsync() {
    // In Host mode with no file missing, MoveNext returns true, true, then false, and the result
    // is true. An operation that already succeeded, as outside Host mode, ends at the first call
    // without waiting.
    while (MoveNext()) {
        if (_stage && _stage->running) {
            co_await _stage->done.GetFuture();
        }
    }
    co_return IsSucceeded();
}

std::shared_ptr<AssetsPackageDownloadOperation::Stage> AssetsPackageDownloadOperation::Begin(Task<> work) {
    auto stage = std::make_shared<Stage>();
    _lifetime.Start(RunStage(stage, std::move(work)));
    return stage;
}

// Takes the stage by value so the coroutine keeps its own share of it. Exceptions end here as
// text, to be picked up by StageFailed on the next step.
Task<> AssetsPackageDownloadOperation::RunStage(std::shared_ptr<Stage> stage, Task<> work) {
    try {
        co_await std::move(work);
    } catch (const std::exception& error) {
        stage->error = error.what();
    } catch (...) {
        stage->error = "unknown failure";
    }
    // Cleared before the completion is signalled, so a waiter that wakes up finds the stage ended
    // and its next MoveNext can advance.
    stage->running = false;
    stage->done.SetValue();
}

Task<> AssetsPackageDownloadOperation::AskVersion() {
    _version = co_await _package.RequestVersion();
}

Task<> AssetsPackageDownloadOperation::UpdateManifest() {
    co_await _package.UpdateManifest(_version);
}

Task<> AssetsPackageDownloadOperation::AwaitFiles() {
    co_await _downloader->Done();
}

bool AssetsPackageDownloadOperation::StageFailed() {
    if (!_stage) {
        return Fail("its work is missing");
    }
    if (!_stage->running && !_stage->error.empty()) {
        return Fail(_stage->error);
    }
    return false;
}

// The status is logged before it changes, since it names the stage that failed. The text in why
// may live inside _stage, so the stage is dropped only after the message is written. Returns true
// so that StageFailed can pass the result straight on.
bool AssetsPackageDownloadOperation::Fail(const std::string& why) {
    Platform::Log::Warning("package {}, tag {}: the download failed while {}: {}", _package.Name(), _tag,
                           NameOf(_status), why);
    _status = Status::Failed;
    _stage.reset();
    return true;
}

}  // namespace Ulvane
