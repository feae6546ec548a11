#pragma once
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// A single-line chat line over an element that holds "content_container", "icon_image_view",
// "name_label" and "content_label"; a missing one stays null. The chat list draws its lines
// with `MultiLineMessageItemView`; this simpler form is for a host layout that binds it.
// Main thread only.
class MessageItemView : public View {
public:
    explicit MessageItemView(std::shared_ptr<Platform::Element> root);

    std::shared_ptr<View> ContentContainer;
    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<Label> NameLabel;
    std::shared_ptr<Label> ContentLabel;
};

}  // namespace Ulvane
