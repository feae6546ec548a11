#include "ui/ImageDownloader.h"

#include "foundation/FileManager.h"
#include "foundation/HashUtils.h"
#include "foundation/NetworkManager.h"
#include "foundation/ThreadUtils.h"
#include "ui/Image.h"

#include "platform/base/Log.h"
#include "platform/render/Image.h"

#include <filesystem>

namespace Ulvane {
namespace {

// The longest file name that the file systems we run on accept, in bytes.
constexpr std::size_t MaxFileName = 255;

std::string_view ExtensionOf(std::string_view url) {
    const auto slash = url.rfind('/');
    const auto name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) {
        return {};
    }
    return name.substr(dot);
}

// The address without its query, for logs: queries may carry signatures.
std::string_view WithoutQuery(std::string_view url) {
    return url.substr(0, url.find('?'));
}

}  // namespace

ImageDownloader& ImageDownloader::Instance() {
    static auto* const instance = new ImageDownloader();  // lives for the whole process
    return *instance;
}

std::string ImageDownloader::CacheFileName(std::string_view url) {
    auto name = HashUtils::MD5String(url);
    const auto extension = ExtensionOf(url);
    if (name.size() + extension.size() <= MaxFileName && extension.find('\0') == std::string_view::npos) {
        name += extension;
    }
    return name;
}

std::string ImageDownloader::CachePath(std::string_view url) {
    return FileManager::GetPath(Dir::ImageCache, CacheFileName(url));
}

Task<ImageHandle> ImageDownloader::DownloadImageAsync(std::string url) {
    Completion<ImageHandle> waiter;
    const auto result = waiter.GetFuture();
    auto& loading = _loads[url];
    const bool first = loading == nullptr;
    if (first) {
        loading = std::make_shared<Loading>();
    }
    loading->waiters.push_back(waiter);
    if (first) {
        // The application's, so that a waiter going away does not cancel the others' download.
        ApplicationLifetime().Start(Run(url));
    }
    co_return co_await result;
}

Task<> ImageDownloader::Run(std::string url) {
    ImageHandle created;
    std::exception_ptr error;
    try {
        created = co_await Fetch(url);
    } catch (...) {
        error = std::current_exception();
    }
    const auto loading = _loads.extract(url);
    if (loading.empty()) {
        co_return;
    }
    for (auto& waiter : loading.mapped()->waiters) {
        if (error) {
            waiter.SetException(error);
        } else {
            waiter.SetValue(ImageHandle::Retain(created.Get()));
        }
    }
    // `created` gives the creator's count back here: the waiters hold theirs now.
}

Task<ImageHandle> ImageDownloader::Fetch(std::string url) {
    const auto path = CachePath(url);
    auto downloaded = co_await NetworkManager::Instance().DownloadAsync(url, path);
    const auto request = std::move(downloaded).Value();  // a failed download throws its DownloadException
    auto decoded = co_await ThreadUtils::StartNewTask([path] { return Platform::Image::DecodeFile(path); });
    if (!decoded.image) {
        // A file that is no picture would be served from the disk cache for ever.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        Platform::Log::Warning("The picture at {} does not decode: {}", WithoutQuery(url), decoded.error);
        throw DownloadException(request, "The picture does not decode: " + decoded.error);
    }
    co_return ImageHandle::Adopt(Image::FromPixels(std::move(decoded.image)));
}

}  // namespace Ulvane
