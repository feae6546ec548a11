#pragma once
#include "room/panels/diamonds/BuyFlowerPresenter.h"
#include "room/panels/diamonds/DiamondPriceItemView.h"
#include "room/panels/diamonds/PaySuccessCallback.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <vector>

namespace Ulvane {

// The diamond purchase screen: the balance, the product cards in rows of three, the three pay
// options and the buy button. The product list is asked for as soon as the view loads. A
// confirmed purchase toasts, dismisses the sheet and then tells `callback`. Main thread.
class BuyFlowerViewController : public BaseNoneArgumentsViewController<BuyFlowerPresenter> {
public:
    static constexpr const char* PaySelected = "karaoke_pay_selected";
    static constexpr const char* PaySelect = "karaoke_pay_select";
    static constexpr const char* PayDisabled = "karaoke_pay_disabled";

    // `parent` (the sheet) and `callback` (the opener) are held weakly.
    BuyFlowerViewController(bool isGarden, std::weak_ptr<BottomPopupView> parent,
                            std::weak_ptr<PaySuccessCallback> callback,
                            std::shared_ptr<DiamondPayHost> host = DiamondPayHost::Native());

    // The app is back in the foreground: asks once whether a payment handed to the host is done.
    void Resume() override;
    BuyFlowerPresenter& Presenter() { return *_presenter; }
    void Buy();
    // The cards built for the last product list, row by row; hidden ones included.
    const std::vector<std::shared_ptr<DiamondPriceItemView>>& Cards() const { return _cards; }

protected:
    void ViewDidLoad() override;

private:
    void RebuildCards(const List<FlowerPriceModel>& items);
    void RefreshPriceContainer(int selectPos);
    void RefreshPayMarks(int payType);
    const FlowerPriceModel* SelectedProduct() const;
    void SetMark(ImageView& mark, const char* name);
    void Tell(const char* text) const;
    void AskPaid();

    std::shared_ptr<Label> _flowerAmountLabel;
    std::shared_ptr<View> _diamondPriceContainer;
    std::shared_ptr<View> _wxPayContainer;
    std::shared_ptr<ImageView> _wxSelectImageView;
    std::shared_ptr<View> _alipayPayContainer;
    std::shared_ptr<ImageView> _aliSelectImageView;
    std::shared_ptr<View> _coinPayContainer;
    std::shared_ptr<ImageView> _coinSelectImageView;
    std::shared_ptr<Label> _coinPayTipLabel;
    std::shared_ptr<Button> _okButton;
    std::vector<std::shared_ptr<View>> _rows;
    std::vector<std::shared_ptr<DiamondPriceItemView>> _cards;
    std::weak_ptr<BottomPopupView> _parent;
    std::weak_ptr<PaySuccessCallback> _callback;
    bool _isGarden;
};

}  // namespace Ulvane
