#pragma once
#include "ui/BaseViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// How flowers grow, as its layout tells it; nothing in the garden opens it.
class FlowerInfoViewController : public BaseViewController {
public:
    explicit FlowerInfoViewController(std::weak_ptr<BottomPopupView> parent);

protected:
    void ViewDidLoad() override;

private:
    std::weak_ptr<BottomPopupView> _parent;
};

}  // namespace Ulvane
