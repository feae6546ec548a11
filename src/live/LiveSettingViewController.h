#pragma once
#include "live/BeautyAdapter.h"
#include "live/BeautyType.h"
#include "live/LiveSettingPresenter.h"
#include "live/SetBeautyAdapterCallback.h"

#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/GridScrollView.h"
#include "ui/Slider.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Ulvane {

class LayoutPictures;

// The owner's beauty settings over the camera preview (layout "layout_livebroadcast_setting"):
// the beauty, reshape and filter tabs, a strip of the tab's items, a percentage slider for the
// selected beauty or reshape item, reset, start (goes live) and close. Every change takes effect
// at once through the beauty manager and is stored for the next broadcast; the stored values,
// the stored filter among them, are applied as the screen loads. Made by the video engine as the
// root of its own window. Main thread only.
class LiveSettingViewController final : public BaseNoneArgumentsViewController<LiveSettingPresenter>,
                                        public SetBeautyAdapterCallback {
public:
    static constexpr std::string_view LayoutName = "layout_livebroadcast_setting";

    // `callback` runs at once (the preview join). `presenter` null: one over the common package.
    explicit LiveSettingViewController(std::function<void()> callback,
                                       std::shared_ptr<LiveSettingPresenter> presenter = nullptr);

    void SetBeauty(const ChoiceItem& item, bool isinit) override;
    BeautyType GetCurrBeautyType() const override { return _beautyType; }

    void SwitchButton(BeautyType type, bool isinit);
    // After the alert's "确定": the slider at 0 without touching any item, every preference
    // deleted, every item back at its default and the filter cleared.
    void Reset();
    void ShowResetAlert();

    const std::shared_ptr<Slider>& ArgumentSlider() const { return _argumentSlider; }
    const std::optional<ChoiceItem>& CurrentChoice() const { return _choiceItem; }
    const std::shared_ptr<BeautyAdapter>& Adapter() const { return _chooseBeautyAdapter; }

protected:
    void ViewDidLoad() override;

private:
    void ReloadStrip();
    void ApplyStoredValues();
    void ShowSliderValue(int value);

    std::shared_ptr<GridScrollView<BeautyItemView, TypeData>> _beautyListView;
    std::shared_ptr<BeautyAdapter> _chooseBeautyAdapter;
    std::shared_ptr<Slider> _argumentSlider;
    std::array<std::shared_ptr<View>, 3> _underlines;
    BeautyType _beautyType = BeautyType::Face;
    std::optional<ChoiceItem> _choiceItem;
    bool _settingSlider = false;  // the screen itself moves the slider: no item changes
    std::unique_ptr<LayoutPictures> _pictures;
};

}  // namespace Ulvane
