/*
 * Fills the steal result dialog: the texts and the injury flag given at construction wait in
 * fields until `Setup` puts them into the views.
 */
#include "garden/screens/GardenTipsViewController.h"

#include "room/panels/song/SheetViews.h"
#include "ui/Label.h"

namespace Ulvane {

GardenTipsViewController::GardenTipsViewController(bool injured, std::string headtips, std::string content)
    : GardenDialog("layout_garden_tips"),
      _injured(injured),
      _headtips(std::move(headtips)),
      _content(std::move(content)) {}

void GardenTipsViewController::Setup() {
    GardenDialog::Setup();
    auto& dialog = *DialogView();
    if (const auto head = dialog.FindViewByName<Label>("headtips")) {
        head->SetText(_headtips);
    }
    if (const auto content = dialog.FindViewByName<Label>("content")) {
        content->SetText(_content);
    }
    // The picture is switched both ways, whatever the layout's default. As with the labels above,
    // a layout without this view is accepted.
    if (const auto icon = dialog.FindViewByName<View>("headicon")) {
        SheetViews::SetDisplayed(*icon, _injured);
    }
    OnButton("sure_button", [](GardenDialog& popup) { popup.Dismiss(); });
}

}  // namespace Ulvane
