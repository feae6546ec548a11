#pragma once
#include "ui/ImageView.h"

#include <memory>
#include <vector>

namespace Ulvane {

class Package;
class View;

// The pictures that a layout names in its elements' `style` attributes ("background-image:
// GUI_x"), loaded from the layout's package and bound to their elements, since a named picture
// draws only while it is loaded. Keep the object as long as the view. Main thread only.
class LayoutPictures {
public:
    // `package` null: the default package.
    LayoutPictures(View& view, Package* package = nullptr);
    std::size_t Count() const { return _views.size(); }

private:
    std::vector<std::shared_ptr<ImageView>> _views;
};

}  // namespace Ulvane
