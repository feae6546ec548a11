#pragma once
#include "ui/ViewOf.h"

#include <string>

namespace Ulvane {

// A view over an element that shows text (text, label, button, text field).
template <typename T = Platform::Element>
class TextViewOf : public ViewOf<T> {
public:
    using ViewOf<T>::ViewOf;

    const std::string& Text() const { return this->Root().Text(); }
    void SetText(std::string text) { this->Root().SetText(std::move(text)); }
};

}  // namespace Ulvane
