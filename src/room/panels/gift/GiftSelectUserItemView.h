#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace Ulvane {

// One receiver row of the gift sheet's picker.
class GiftSelectUserItemView : public View {
public:
    GiftSelectUserItemView();

    // Replaces the row's tap handler.
    void SetOnClickListener(std::function<void()> onClick);
    void ClearClick() { _onClick = nullptr; }

    std::shared_ptr<ImageView> UserIconImageView;
    std::shared_ptr<Label> UserNameLabel;
    std::shared_ptr<Label> OwnerLabel;
    std::shared_ptr<Button> SelectedButton;

private:
    std::function<void()> _onClick;
};

}  // namespace Ulvane
