#pragma once
#include "ui/BaseViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The purchase of one of the bought fields (7 to 9) for a year: its price, the balance, buy and
// top up. The price is checked against the balance the scene holds; a success lowers that
// balance and shows the field as empty ground. `parent` (the sheet) is held weakly. Main thread.
class BuyBlockViewController : public BaseViewController {
public:
    BuyBlockViewController(std::weak_ptr<BottomPopupView> parent, int fieldId);

    void BuyFieldRequest(int fieldid, int price);

protected:
    void ViewDidLoad() override;

private:
    std::weak_ptr<BottomPopupView> _parent;
    int _fieldId;
};

}  // namespace Ulvane
