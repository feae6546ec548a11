#pragma once
#include "room/api/SuitDetailRequest.h"
#include "room/core/GiftClothesOperate.h"
#include "room/panels/gift/GiftClothesItemView.h"
#include "ui/Button.h"
#include "ui/FullScreenPopupView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ulvane {

// The outfit popup of a suit gift: one cell per outfit, up to three validity options with
// their diamond prices, and the confirm button ("购买" for oneself, else "赠送"). Only the
// outfits and options the suit has are shown; confirming needs both, and a popup that is
// already closing takes no more confirms. Made with `FullScreenPopupView::Create`; not
// cancelable. Main thread.
class GiftClothesViewController : public FullScreenPopupView {
public:
    static constexpr int OptionCount = 3;

    GiftClothesViewController(bool isMyself, SuitDetailResponse data,
                              std::function<void(const GiftClothesOperate&)> callback);

    std::shared_ptr<View> CreateDialogView() override;
    void UpdateValidityTime();
    void InitValidityTime();
    void ChooseOption(int index);
    void ChooseOutfit(std::size_t index);
    void Confirm();

    const std::optional<SuitDetailItem>& SuitItem() const { return _suitItem; }
    int ValidityTimeIdx() const { return _validityTimeIdx; }

protected:
    void Setup() override;

private:
    static void ShowBorder(View& view, bool isshow);
    void ResetClothesViewBorder(std::size_t chosen);
    Button* OptionButton(int index) const;

    std::function<void(const GiftClothesOperate&)> clothesCallback;  // NOLINT(readability-identifier-naming)
    std::shared_ptr<ScrollView> _clothesScrollView;
    std::shared_ptr<Button> _oneBtn;
    std::shared_ptr<Button> _threeBtn;
    std::shared_ptr<Button> _sevenBtn;
    std::shared_ptr<Label> _diamondLabel;
    std::optional<SuitDetailItem> _suitItem;
    int _validityTimeIdx = 0;
    bool _isMyself;
    SuitDetailResponse _data;
    std::vector<std::shared_ptr<GiftClothesItemView>> _cells;
};

}  // namespace Ulvane
