#include "ui/ImageBinding.h"

#include "ui/Image.h"
#include "ui/ImageProvider.h"

#include "platform/base/Log.h"

namespace Ulvane {

ImageBinding::ImageBinding(std::function<void(const std::shared_ptr<Image>&)> shown) : _shown(std::move(shown)) {}

void ImageBinding::SetImage(const std::shared_ptr<Image>& image) {
    if (image != _image.Get()) {
        _shownKey.clear();
        Show(image);
    }
}

void ImageBinding::Show(const std::shared_ptr<Image>& image) {
    if (image == _image.Get()) {
        return;
    }
    _image = ImageHandle::Retain(image);
    if (_shown) {
        const auto shown = _shown;  // the callback may replace this binding's callback
        shown(_image.Get());
    }
}

void ImageBinding::SetImageProvider(std::shared_ptr<const ImageProvider> provider) {
    const auto generation = ++_generation;
    // The picture of this very key stays up: reloading it would blank the view for a frame or more.
    if (_image.Get() && !_shownKey.empty() && provider->Key() == _shownKey) {
        _key = _shownKey;
        return;
    }
    SetImage(nullptr);
    _key = provider->Key();
    if (auto cached = provider->CachedImage()) {
        Show(cached);
        _shownKey = _key;
        return;
    }
    if (auto placeholder = provider->Placeholder()) {
        SetImage(placeholder);
    }
    _loads.Start([this, provider = std::move(provider), generation]() -> Task<> {
        ImageHandle loaded;
        try {
            loaded = co_await provider->LoadAsync();
        } catch (const std::exception& error) {
            Platform::Log::Debug("A picture did not load: {}", error.what());
            co_return;
        }
        if (generation == _generation) {
            Show(loaded.Get());
            _shownKey = loaded.Get() ? _key : std::string();
        }
        // `loaded` gives the load's count back; a shown image holds its own.
    });
}

void ImageBinding::Reset() {
    ++_generation;
    _key.clear();
    SetImage(nullptr);
}

}  // namespace Ulvane
