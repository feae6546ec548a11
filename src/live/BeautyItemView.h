#pragma once
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace Ulvane {

// One cell of the beauty strip, from a layout of the live package: the item's icon
// ("type_icon") above its name ("name_label"). Main thread only.
class BeautyItemView : public View {
public:
    static constexpr std::string_view BeautyLayout = "layout_livebroadcast_beauty_item";
    static constexpr std::string_view FilterLayout = "layout_livebroadcast_fliter_item";

    explicit BeautyItemView(std::string_view layout);

    std::shared_ptr<ImageView> TypeIconImageView;
    std::shared_ptr<Label> TypeNameLabel;
};

}  // namespace Ulvane
