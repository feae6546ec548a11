#pragma once
#include "platform/assets/AssetDownloader.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/AssetStore.h"
#include "platform/base/Future.h"
#include "platform/base/Task.h"
#include "platform/http/HttpResponse.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Ulvane::Platform {

class HttpClient;

struct AssetPackageOptions {
    std::string name;                 // "GiftPackage"; letters, digits, "_" and "-"
    std::filesystem::path storeRoot;  // the files go to storeRoot / name
    bool offline = false;             // never use the network: only what the store holds
    double manifestTimeoutSeconds = 60;
    AssetDownloader::Settings download;
};

// One versioned asset package: its manifest, its local store and its downloads. On the content
// server, under the package's address: "<name>.version" (the newest version, as text) and
// "<name>_<version>.json" (the manifest), plus the files at their entries' `url`.
// Main thread only. The client is not owned and must outlive the package, and the package must
// outlive the tasks and downloaders it hands out. Failures throw `AssetException`.
class AssetPackage {
public:
    AssetPackage(HttpClient& client, AssetPackageOptions options);
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    const std::string& Name() const { return _options.name; }
    bool IsOffline() const { return _options.offline; }

    // Takes the package's address on the content server ("http://cdn/unity/assets/gift/v15/Android/Online")
    // and reads the store: the manifest of the last update and the files present.
    Task<> Initialize(std::string url);
    // The newest version on the server, asked past caches. Offline: the stored manifest's version.
    Task<std::string> RequestVersion();
    // Fetches the manifest of `version` and stores it in place of the old one. Files whose hash
    // is unchanged are kept, so they are not downloaded again. Nothing is fetched when `version`
    // is the stored one; offline, any other version fails.
    Task<> UpdateManifest(std::string version);
    const AssetManifest& Manifest() const { return _manifest; }

    // The entries of `tag` that the store lacks. Offline, a downloader with files fails at `Start`.
    std::unique_ptr<AssetDownloader> CreateDownloader(const std::string& tag);
    // `CreateDownloader` and `Start` in one.
    std::unique_ptr<AssetDownloader> DownloadByTag(const std::string& tag);

    // Whether the file of `address` is in the store, verified.
    bool IsStored(std::string_view address) const;
    // The stored file of `address`; fails for an unknown address and for a file not downloaded.
    std::filesystem::path PathOf(std::string_view address) const;
    std::string Load(std::string_view address) const;
    // Reads on the thread pool.
    Future<std::string> LoadAsync(std::string_view address) const;

private:
    friend class AssetDownloader;
    std::string UrlOf(std::string_view relative) const;
    // The version or manifest at `url`, asked again as often as a file would be: one lost
    // request on a first start would otherwise leave its tag without any of its files.
    Task<HttpResponse> Fetch(std::string url);

    HttpClient& _client;
    AssetPackageOptions _options;
    std::string _url;
    AssetStore _store;
    AssetManifest _manifest;
};

}  // namespace Ulvane::Platform
