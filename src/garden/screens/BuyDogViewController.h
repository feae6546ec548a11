#pragma once
#include "ui/BaseViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// Confirms the purchase of the dog chosen in the dog list (the scene's `BuyPetData`). The price
// is checked against the balance the scene holds; a success reloads the garden, which brings
// the new balance and the dog. `parent` (the sheet) is held weakly. Main thread.
class BuyDogViewController : public BaseViewController {
public:
    explicit BuyDogViewController(std::weak_ptr<BottomPopupView> parent);

    void BuyPetRequest();
    void PaySuccess() {}

protected:
    void ViewDidLoad() override;

private:
    std::weak_ptr<BottomPopupView> _parent;
};

}  // namespace Ulvane
