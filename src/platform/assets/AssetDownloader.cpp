/*
 * Fetches the files of one tag into the package's store with a few coroutines that share one
 * queue. Start fills the queue and launches the workers, each Worker takes files until the queue
 * is empty or a file fails, and the last worker to end calls Finish, which settles the status and
 * the future. The first error lands in _error and makes the other workers stop after their current
 * file. The shared state has no locks, so it must stay on one thread.
 */
#include "platform/assets/AssetDownloader.h"

#include "platform/assets/AssetException.h"
#include "platform/assets/AssetPackage.h"
#include "platform/assets/Sha256.h"
#include "platform/http/HttpClient.h"

#include <fmt/format.h>

namespace Ulvane::Platform {

AssetDownloader::AssetDownloader(AssetPackage& package, std::string tag, std::vector<AssetEntry> missing,
                                 Settings settings)
    : _package(package), _tag(std::move(tag)), _missing(std::move(missing)), _settings(settings) {
    for (const auto& entry : _missing) {
        _total += entry.size;
    }
}

std::uint64_t AssetDownloader::DownloadedBytes() const {
    std::uint64_t sum = 0;
    for (const auto& [hash, bytes] : _received) {
        sum += bytes;
    }
    return sum;
}

double AssetDownloader::Progress() const {
    if (_status == Status::Succeeded) {
        return 1;
    }
    if (_status == Status::Failed || _total == 0) {
        return 0;
    }
    // With files of 100 and 300 bytes, the first complete and 100 bytes of the second received,
    // this gives 200 / 400 = 0.5.
    return std::min(1.0, static_cast<double>(DownloadedBytes()) / static_cast<double>(_total));
}

void AssetDownloader::Start() {
    if (_status != Status::Ready) {
        return;
    }
    _status = Status::Running;
    if (_missing.empty()) {
        Finish({});
        return;
    }
    if (_package.IsOffline()) {
        Finish(
            fmt::format("package {} is offline and lacks {} files of tag {}", _package.Name(), _missing.size(), _tag));
        return;
    }
    // The queue holds pointers into _missing, which must therefore not change once the transfers
    // start.
    for (const auto& entry : _missing) {
        _queue.push_back(&entry);
    }
    // With parallelFiles 10 and 3 missing files this gives 3; a setting of 0 still gives one
    // worker. The count must be complete before the first worker starts, or that worker could
    // bring it to zero and finish the download early.
    _workers = std::max(1, std::min(_settings.parallelFiles, FileCount()));
    for (int i = 0; i < _workers; ++i) {
        _lifetime.Start(Worker());
    }
}

Task<> AssetDownloader::Worker() {
    std::string failure;
    while (!_queue.empty() && _error.empty() && failure.empty()) {
        const AssetEntry& entry = *_queue.front();
        _queue.pop_front();
        DownloadRequest request{
            .url = _package.UrlOf(entry.url),
            .target = _package._store.PathOf(entry.sha256),
            .resume = true,
            .timeoutSeconds = _settings.fileTimeoutSeconds,
            .progress = [this, hash = entry.sha256, size = entry.size](
                            std::uint64_t done, std::uint64_t) { _received[hash] = std::min(done, size); },
            // A truncated or altered file never reaches its place in the store.
            .verify = [size = entry.size, hash = entry.sha256](const std::filesystem::path& file) -> std::string {
                std::error_code error;
                if (std::filesystem::file_size(file, error) != size || error) {
                    return "the file has the wrong size";
                }
                return Sha256OfFile(file) == hash ? "" : "the file does not match its SHA-256";
            },
        };
        std::string error;
        for (int attempt = 0; attempt <= _settings.retries; ++attempt) {
            const auto result = co_await _package._client.Download(request);
            error = result.error;
            if (error.empty()) {
                break;
            }
        }
        if (!error.empty()) {
            _received.erase(entry.sha256);
            failure = fmt::format("asset {} of package {}: {}", entry.address, _package.Name(), error);
            break;
        }
        // Counts the file in full even if the last progress report fell short of its size.
        _received[entry.sha256] = entry.size;
        _package._store.Add(entry.sha256, entry.size);
    }
    if (!failure.empty() && _error.empty()) {
        _error = failure;
    }
    // Workers end at different times, so only the last one may settle the result; a file that was
    // in flight when another failed can still reach the store.
    if (--_workers == 0) {
        Finish(_error);
    }
}

void AssetDownloader::Finish(std::string error) {
    // Status and error are set before the completion, so that whoever waits on Done() finds them
    // final.
    _error = std::move(error);
    if (_error.empty()) {
        _status = Status::Succeeded;
        _done.SetValue();
    } else {
        _status = Status::Failed;
        _done.SetException(std::make_exception_ptr(AssetException(_error)));
    }
}

}  // namespace Ulvane::Platform
