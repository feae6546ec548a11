/*
 * Binds the named children of the given element in the member initialisers, which can search it
 * because the `View` base is built first.
 */
#include "room/screens/chat/MessageItemView.h"

#include <utility>

namespace Ulvane {

MessageItemView::MessageItemView(std::shared_ptr<Platform::Element> root)
    : View(std::move(root)),
      ContentContainer(FindViewByName<View>("content_container")),
      IconImageView(FindViewByName<ImageView>("icon_image_view")),
      NameLabel(FindViewByName<Label>("name_label")),
      ContentLabel(FindViewByName<Label>("content_label")) {}

}  // namespace Ulvane
