#pragma once
#include "ui/ImageProvider.h"

#include <string>

namespace Ulvane {

class Package;

// A picture of an asset package by its location; the package defaults to the default one and
// must outlive the provider's loads.
class AssetImagePrivoder final : public ImageProvider {
public:
    explicit AssetImagePrivoder(std::string location, std::shared_ptr<Image> placeholder = nullptr,
                                Package* package = nullptr);

    const std::string& Key() const override { return _key; }
    std::shared_ptr<Image> CachedImage() const override;
    std::shared_ptr<Image> Placeholder() const override { return _placeholder; }
    Task<ImageHandle> LoadAsync() const override;

private:
    std::string _location;
    Package* _package;
    std::string _key;
    std::shared_ptr<Image> _placeholder;
};

}  // namespace Ulvane
