#pragma once
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>

namespace Ulvane {

// One event of the log: the other user's picture, the event and its time.
class GardenLogItemView : public View {
public:
    GardenLogItemView();

    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<Label> TitleLabel, TimeLabel;
};

}  // namespace Ulvane
