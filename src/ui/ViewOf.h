#pragma once
#include "ui/AssetImagePrivoder.h"
#include "ui/ContentMode.h"
#include "ui/Image.h"
#include "ui/ImageBinding.h"
#include "ui/UrlImageProvider.h"
#include "ui/View.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Ulvane {

class Package;

// A view over an element of kind T (the toolkit's plain `Element`, or one of its subclasses),
// with a picture shown as the element's background. The view holds one count on the picture
// it shows (`ImageBinding`), so a recycled row that asked for another picture never shows the
// late one of its earlier data. Main thread only.
template <typename T = Platform::Element>
class ViewOf : public View {
public:
    explicit ViewOf(std::shared_ptr<Platform::Element> root) : View(std::move(root)) {
        if constexpr (!std::is_same_v<T, Platform::Element>) {
            if (dynamic_cast<T*>(&Root()) == nullptr) {
                throw std::invalid_argument("ViewOf: the element is not of the view's kind");
            }
        }
    }
    ViewOf() = default;

    T& RootElement() const { return static_cast<T&>(Root()); }

    // The picture shown; null for none.
    std::shared_ptr<Image> GetImage() const { return _binding ? _binding->GetImage() : nullptr; }
    // Shows `image` at once (null clears the background) and holds a count on it, giving back
    // the one on the picture shown before. Does not cancel a load in progress.
    void SetImage(const std::shared_ptr<Image>& image) { Binding().SetImage(image); }
    void SetImage(std::nullptr_t) { SetImage(std::shared_ptr<Image>()); }
    // A web picture, with `placeholder` shown while it loads.
    void SetImage(std::string url, std::shared_ptr<Image> placeholder = nullptr) {
        SetImageProvider(std::make_shared<UrlImageProvider>(std::move(url), std::move(placeholder)));
    }
    // A picture of an asset package (the default package when null).
    void SetAssetImage(std::string location, std::shared_ptr<Image> placeholder = nullptr, Package* package = nullptr) {
        SetImageProvider(std::make_shared<AssetImagePrivoder>(std::move(location), std::move(placeholder), package));
    }
    // The cached picture at once, or the placeholder and then the load if it is still the last asked.
    void SetImageProvider(std::shared_ptr<const ImageProvider> provider) {
        Binding().SetImageProvider(std::move(provider));
    }
    // The key of the provider asked last; "" at first.
    std::string ImageKey() const { return _binding ? _binding->Key() : std::string(); }

    // Destroys the view, then gives back the picture's count and drops pending loads.
    void Destroy() override {
        View::Destroy();
        if (_binding) {
            _binding->Reset();
        }
    }

    ContentMode GetContentMode() const {
        switch (Root().InlineStyle().backgroundFit.value_or(Platform::ImageFit::Fill)) {
            case Platform::ImageFit::Contain:
                return ContentMode::ScaleAspectFit;
            case Platform::ImageFit::Cover:
                return ContentMode::ScaleAspectFill;
            case Platform::ImageFit::Fill:
                break;
        }
        return ContentMode::ScaleToFill;
    }
    // Values outside the enumeration are ignored.
    void SetContentMode(ContentMode mode) {
        switch (mode) {
            case ContentMode::ScaleToFill:
                Root().SetStyle({.backgroundFit = Platform::ImageFit::Fill});
                break;
            case ContentMode::ScaleAspectFit:
                Root().SetStyle({.backgroundFit = Platform::ImageFit::Contain});
                break;
            case ContentMode::ScaleAspectFill:
                Root().SetStyle({.backgroundFit = Platform::ImageFit::Cover});
                break;
        }
    }

private:
    // Made on first use: most views never show a picture.
    ImageBinding& Binding() {
        if (!_binding) {
            // The element, not the view: the binding's callbacks may outlive a moved view.
            _binding = std::make_unique<ImageBinding>([element = RootPointer()](const std::shared_ptr<Image>& image) {
                element->SetStyle({.backgroundImage = image ? image->Name() : std::string()});
            });
        }
        return *_binding;
    }

    std::unique_ptr<ImageBinding> _binding;
};

}  // namespace Ulvane
