/*
 * Keeps one package's manifest and store in step with a content server and hands out its files by
 * address. The usual order is Initialize, which loads what is on disk, then RequestVersion,
 * UpdateManifest with that version, a download by tag, and finally PathOf or one of the loads. The
 * manifest decides which addresses exist and the store which of their files are present; a file is
 * readable only when both agree. Disk scans, manifest writes and asynchronous reads go to the
 * thread pool, while the package's own members change outside it.
 */
#include "platform/assets/AssetPackage.h"

#include "platform/assets/AssetException.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/ThreadPool.h"
#include "platform/http/HttpClient.h"

#include <fmt/format.h>

#include <chrono>

namespace Ulvane::Platform {
namespace {

// Names and versions become parts of folders and addresses, so separators and ".." are refused:
// "1.2.0" passes, while "a/b", "1..2" and an empty text do not.
bool IsPlainName(std::string_view name) {
    return !name.empty() &&
           name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.") ==
               std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

AssetPackage::AssetPackage(HttpClient& client, AssetPackageOptions options)
    : _client(client), _options(std::move(options)), _store(_options.storeRoot / _options.name) {
    if (!IsPlainName(_options.name)) {
        throw AssetException("a package name may hold only letters, digits, '_' and '-'");
    }
}

std::string AssetPackage::UrlOf(std::string_view relative) const {
    if (_url.empty()) {
        throw AssetException(fmt::format("package {} was not initialised", Name()));
    }
    return fmt::format("{}/{}", _url, relative);
}

Task<> AssetPackage::Initialize(std::string url) {
    // UrlOf puts its own slash between the parts, so "base//" must become "base" here. An address
    // of slashes alone ends up empty, and UrlOf then treats the package as not initialised.
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    Log::Info("asset package {} at {}", Name(), url);
    // The task gets its own copy of the folder path, so the pool thread does not touch the
    // package.
    auto contents =
        co_await ThreadPool::Instance().Run([folder = _store.Folder()] { return AssetStore::Scan(folder); });
    AssetManifest manifest;
    if (contents.manifest) {
        // A damaged stored manifest is not fatal: the package goes on with an empty one, and
        // UpdateManifest can then fetch a fresh one.
        try {
            manifest = AssetManifest::Parse(*contents.manifest);
        } catch (const AssetException& error) {
            Log::Warning("package {}: the stored manifest is unusable and is ignored ({})", Name(), error.what());
        }
    }
    // The members change only after the scan has succeeded, with no suspension between them, so no
    // other coroutine on this thread sees a new address beside an old manifest. `contents` is
    // given away last because the parse above reads from it.
    _url = std::move(url);
    _manifest = std::move(manifest);
    _store.Reset(std::move(contents));
}

Task<std::string> AssetPackage::RequestVersion() {
    if (_options.offline) {
        if (_manifest.IsEmpty()) {
            throw AssetException(fmt::format("package {} is offline and has no stored manifest", Name()));
        }
        co_return _manifest.Version();
    }
    // The time stamp makes every ask a new address, so that no cache answers it.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const auto response = co_await Fetch(UrlOf(fmt::format("{}.version?t={}", Name(), stamp)));
    if (response.Failed() || response.status != 200) {
        throw AssetException(
            fmt::format("the version of package {} could not be read: {}", Name(),
                        response.Failed() ? response.error : fmt::format("status {}", response.status)));
    }
    auto version = response.body;
    // Text files often end in a line break: "3\r\n" becomes "3". Without this the name check below
    // would refuse the version.
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r' || version.back() == ' ')) {
        version.pop_back();
    }
    if (!IsPlainName(version)) {
        throw AssetException(fmt::format("package {}: the server gave a malformed version", Name()));
    }
    co_return version;
}

// Makes up to retries + 1 attempts, one straight after the other; with retries 3 that is four. It
// does not throw for a bad status but returns the last response, so the callers must check it
// themselves.
Task<HttpResponse> AssetPackage::Fetch(std::string url) {
    HttpResponse response;
    for (int attempt = 0; attempt <= _options.download.retries; ++attempt) {
        response = co_await _client.Send({.url = url, .timeoutSeconds = _options.manifestTimeoutSeconds});
        if (!response.Failed() && response.status == 200) {
            break;
        }
    }
    co_return response;
}

Task<> AssetPackage::UpdateManifest(std::string version) {
    // Tested before the offline case, so an offline package that holds version "3" accepts a
    // request for "3" and fails only for a different one.
    if (!_manifest.IsEmpty() && _manifest.Version() == version) {
        co_return;
    }
    if (_options.offline) {
        throw AssetException(fmt::format("package {} is offline and has no manifest of version {}", Name(), version));
    }
    // The version may come from any caller, not just RequestVersion, so it is checked again before
    // it goes into the address.
    if (!IsPlainName(version)) {
        throw AssetException(fmt::format("package {}: malformed version", Name()));
    }
    const auto response = co_await Fetch(UrlOf(fmt::format("{}_{}.json", Name(), version)));
    if (response.Failed() || response.status != 200) {
        throw AssetException(
            fmt::format("the manifest of package {} could not be read: {}", Name(),
                        response.Failed() ? response.error : fmt::format("status {}", response.status)));
    }
    auto manifest = AssetManifest::Parse(response.body);
    // Parse checks only the form; this catches a well-formed manifest served under the wrong name.
    if (manifest.Package() != Name() || manifest.Version() != version) {
        throw AssetException(fmt::format("package {}: the manifest is of another package or version", Name()));
    }
    // Written to disk before it is adopted: if the write throws, the manifest in memory stays the
    // old one. The server's own text is stored, so Initialize later parses exactly what was
    // accepted here.
    co_await ThreadPool::Instance().Run(
        [folder = _store.Folder(), text = response.body] { AssetStore::WriteManifest(folder, text); });
    _manifest = std::move(manifest);
}

std::unique_ptr<AssetDownloader> AssetPackage::CreateDownloader(const std::string& tag) {
    std::vector<AssetEntry> missing;
    for (const auto& entry : _manifest.Entries()) {
        // Two addresses with the same content share one stored file. Listing it twice would count
        // its bytes twice and let two workers write to the same target. Only entries already
        // chosen are compared, so one without the tag does not hide a later one that has it.
        const bool listed = std::any_of(missing.begin(), missing.end(),
                                        [&](const AssetEntry& other) { return other.sha256 == entry.sha256; });
        if (entry.HasTag(tag) && !_store.Has(entry) && !listed) {
            missing.push_back(entry);
        }
    }
    // The downloader gets copies of the entries, so a later UpdateManifest does not disturb a
    // running download.
    return std::make_unique<AssetDownloader>(*this, tag, std::move(missing), _options.download);
}

std::unique_ptr<AssetDownloader> AssetPackage::DownloadByTag(const std::string& tag) {
    auto downloader = CreateDownloader(tag);
    // With nothing missing, or when files are missing and the package is offline, the downloader
    // is already done when it is returned.
    downloader->Start();
    return downloader;
}

// An unknown address gives false here, whereas PathOf throws for it.
bool AssetPackage::IsStored(std::string_view address) const {
    const auto* entry = _manifest.Find(address);
    return entry != nullptr && _store.Has(*entry);
}

std::filesystem::path AssetPackage::PathOf(std::string_view address) const {
    const auto* entry = _manifest.Find(address);
    if (entry == nullptr) {
        throw AssetException(fmt::format("package {} has no asset {}", Name(), address));
    }
    if (!_store.Has(*entry)) {
        throw AssetException(fmt::format("asset {} of package {} is not in the store{}", address, Name(),
                                         _options.offline ? " and the package is offline" : " (not downloaded yet)"));
    }
    return _store.PathOf(entry->sha256);
}

std::string AssetPackage::Load(std::string_view address) const {
    // Reads on the calling thread and blocks until the file is in memory; LoadAsync is the way to
    // avoid that.
    return AssetStore::ReadFile(PathOf(address));
}

Future<std::string> AssetPackage::LoadAsync(std::string_view address) const {
    try {
        // PathOf runs here on the calling thread, before the task is queued, so the pool thread
        // receives only a finished path and does not read the manifest or the store.
        return ThreadPool::Instance().Run([path = PathOf(address)] { return AssetStore::ReadFile(path); });
    } catch (...) {
        // An unknown or absent asset is reported through the future, like a failed read, so
        // callers handle errors in one place.
        Completion<std::string> failed;
        failed.SetException(std::current_exception());
        return failed.GetFuture();
    }
}

}  // namespace Ulvane::Platform
