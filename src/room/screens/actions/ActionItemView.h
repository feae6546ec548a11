#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One cell of the action sheet: an icon, a title and the mark of the selected cell.
class ActionItemView : public View {
public:
    ActionItemView();

    std::shared_ptr<Button> Container;
    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<View> SelectedIcon;
    std::shared_ptr<Label> TitleLabel;

    bool IsSelected() const { return _isSelected; }
    // Selected: a light tint of the main colour and the mark; nothing when unchanged.
    void SetIsSelected(bool selected);

private:
    bool _isSelected = false;
};

}  // namespace Ulvane
