#pragma once
#include "ui/ContentMode.h"
#include "ui/View.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Ulvane {

// A view over an element of kind T (the toolkit's plain `Element`, or one of its subclasses),
// with the fit of the element's background picture. The picture itself is set through the
// image cache, which keeps the counted reference on it. Main thread only.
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
};

}  // namespace Ulvane
