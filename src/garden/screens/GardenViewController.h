#pragma once
#include "garden/GardenEvent.h"
#include "garden/api/GardenDataResponse.h"
#include "garden/screens/GardenPresenter.h"
#include "room/panels/diamonds/PaySuccessCallback.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {

class BuyFlowerBottomPopupView;

// The garden main screen over the world: loads the garden on screen (the own one or a visited
// one) and hands it to the scene, shows the balances and the header, opens the log, the
// ranking and every garden popup the world or a popup asks for through the scene manager's
// events, and goes back (closing the module at home, returning home from a visit). Made once
// per garden by the scene manager, which destroys it at a switch; everything it started ends
// with it. Main thread.
class GardenViewController : public BaseNoneArgumentsViewController<GardenPresenter>, public PaySuccessCallback {
public:
    static constexpr const char* LayoutName = "layout_garden_view_controller";

    GardenViewController();

    void Destroy() override;
    void Resume() override;
    void PaySuccess() override;

    // The operations (data, operation) of the scene manager's `GardenOperationAction`.
    void OnGardenOperation(int data, int operation);
    void OnUpdateDiamond(int val);
    void OnUpdateFlower(int val);
    void OnBlockTips(const std::string& content);

    void InitGardenDataRequest();
    void InitVisitGardenDataRequest(int userid);
    // Refresh of the own garden; `type` 2 also places the dog.
    void UpdateGardenData(int type);
    void UpdateVisitGardenData();
    void GoBack();
    // The sowing streak's label; an absent count leaves the number out.
    static std::string ActiveDaysText(std::optional<int> days);

protected:
    void ViewDidLoad() override;

private:
    void InitGardenUI(const GardenDataResponse& data);
    void InitVisitGardenUI(const GardenDataResponse& data);
    void ShowBalances(const GardenDataResponse& data);
    void Display(const char* name);
    void Bind();
    // Shows a failed load or refresh as the garden's toast.
    static void ShowFailure(const std::exception_ptr& error, bool log);

    std::shared_ptr<Label> _diamondLabel, _flowerLabel, _growflowerLabel, _visitNameLabel, _myGardenName;
    std::shared_ptr<ImageView> _visitImage;
    std::shared_ptr<View> _withdrawalView;
    std::shared_ptr<Button> _stealFlowersBtn;
    std::shared_ptr<BuyFlowerBottomPopupView> _buyFlowerBottomPopupView;
    std::vector<std::function<void()>> _unbind;
};

}  // namespace Ulvane
