#pragma once
#include "ui/BaseViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>
#include <string>

namespace Ulvane {

// A field's description: what it takes to open it. `parent` (the sheet) is held weakly.
class GardenBlockTipsViewController : public BaseViewController {
public:
    GardenBlockTipsViewController(std::weak_ptr<BottomPopupView> parent, std::string content);

protected:
    void ViewDidLoad() override;

private:
    std::weak_ptr<BottomPopupView> _parent;
    std::string _content;
};

}  // namespace Ulvane
