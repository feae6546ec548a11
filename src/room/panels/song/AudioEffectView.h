#pragma once
#include "ui/Button.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace Ulvane {

// One voice-effect preset cell: a picture button, framed in red while selected.
class AudioEffectView : public View {
public:
    AudioEffectView();

    std::shared_ptr<Button> IconButton;
    bool IsSelected = false;

    // A picture of the common package.
    void SetAssetImage(std::string location);
    void SetSelected(bool selected);
};

}  // namespace Ulvane
