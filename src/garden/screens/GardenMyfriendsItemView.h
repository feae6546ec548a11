#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One friend of the ranking: place, picture, name, flowers stolen and the visit button.
class GardenMyfriendsItemView : public View {
public:
    GardenMyfriendsItemView();

    // Places 1 to 3 show their badge, later places their number; 0 or less shows nothing.
    void SetRank(int rank);

    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<Label> TitleLabel, StealLabel, RankLabel;
    std::shared_ptr<Button> StealBtn, GoBtn;
    std::shared_ptr<View> Rank1, Rank2, Rank3;
};

}  // namespace Ulvane
