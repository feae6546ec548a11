#pragma once
#include "ui/Button.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One cell of the part grid (layout "layout_model_item"): the part's thumbnail on a card that
// a yellow border marks while the avatar wears the part.
class ModelItemView : public View {
public:
    ModelItemView();

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);

    std::shared_ptr<View> BackgroundView;
    std::shared_ptr<Button> IconButton;

private:
    bool _isSelected = false;
};

}  // namespace Ulvane
