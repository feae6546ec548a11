/*
 * Walks the element tree below a view's root, reads the picture name out of each plain box's style
 * text and loads it through an ImageView made for that box. The views gather in one list that the
 * LayoutPictures object owns, which keeps the pictures loaded.
 */
#include "room/screens/main/LayoutPictures.h"

#include "platform/toolkit/Element.h"
#include "ui/View.h"

#include <string>
#include <string_view>

namespace Ulvane {
namespace {

constexpr std::string_view Property = "background-image:";

std::string PictureOf(const std::string& styleText) {
    const auto at = styleText.find(Property);
    if (at == std::string::npos) {
        return {};
    }
    auto begin = styleText.find_first_not_of(' ', at + Property.size());
    if (begin == std::string::npos) {
        return {};
    }
    // The name ends at a semicolon, a space or the end of the text: "background-image: GUI_a;
    // width: 10px" has its name from index 18 up to 23, giving "GUI_a".
    const auto end = styleText.find_first_of("; ", begin);
    return styleText.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

void Collect(const std::shared_ptr<Platform::Element>& element, Package* package,
             std::vector<std::shared_ptr<ImageView>>& views) {
    for (const auto& child : element->Children()) {
        // Only plain boxes: a button or label keeps its own view.
        if (child->Type() == "Box" && View::FromElement(*child) == nullptr) {
            if (auto picture = PictureOf(child->StyleText()); !picture.empty()) {
                auto view = std::make_shared<ImageView>(child);
                view->SetAssetImage(std::move(picture), nullptr, package);
                views.push_back(std::move(view));
            }
        }
        // Descends outside the test above, so boxes nested in a button or label are still found.
        Collect(child, package, views);
    }
}

}  // namespace

LayoutPictures::LayoutPictures(View& view, Package* package) {
    Collect(view.RootPointer(), package, _views);
}

}  // namespace Ulvane
