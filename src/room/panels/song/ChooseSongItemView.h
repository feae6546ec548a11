#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One song row: cover, name, artist, the collect heart and the choose button.
class ChooseSongItemView : public View {
public:
    ChooseSongItemView();

    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<Label> SongNameLabel;
    std::shared_ptr<Label> ArtistLabel;
    std::shared_ptr<Button> CollectButton;
    std::shared_ptr<Button> SelectButton;
};

}  // namespace Ulvane
