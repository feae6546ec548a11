#pragma once
#include "ui/ImageProvider.h"

namespace Ulvane {

// A web picture by its address, through the memory and disk caches.
class UrlImageProvider final : public ImageProvider {
public:
    explicit UrlImageProvider(std::string url, std::shared_ptr<Image> placeholder = nullptr)
        : _url(std::move(url)), _placeholder(std::move(placeholder)) {}

    const std::string& Key() const override { return _url; }
    std::shared_ptr<Image> CachedImage() const override;
    std::shared_ptr<Image> Placeholder() const override { return _placeholder; }
    Task<ImageHandle> LoadAsync() const override;

private:
    std::string _url;
    std::shared_ptr<Image> _placeholder;
};

}  // namespace Ulvane
