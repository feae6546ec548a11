/*
 * Keeps the bounce setting in the root's "elasticity" attribute. The whole text must parse as a
 * number above zero, so "0.05" bounces while "0", "0.05s" or no attribute does not.
 */
#include "ui/ScrollView.h"

#include <charconv>

namespace Ulvane {

bool ScrollView::AlwaysBounce() const {
    const auto* text = Root().Attribute("elasticity");
    if (text == nullptr) {
        return false;
    }
    float seconds = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    return error == std::errc{} && end == text->data() + text->size() && seconds > 0;
}

void ScrollView::SetAlwaysBounce(bool bounce) {
    Root().SetAttribute("elasticity", bounce ? "0.05" : "0");
}

}  // namespace Ulvane
