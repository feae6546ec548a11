/*
 * Runs the beauty settings screen: it wires the layout's controls, loads the catalogue and applies
 * the stored values to the broadcast. A tab switch changes the current type and signals the
 * presenter, which leads to ReloadStrip on a later turn. Choosing an item goes through SetBeauty,
 * which loads the item's range and value into the slider; from then on slider moves update that
 * item. The beauty manager is looked up at each use, and the screen still works its controls when
 * there is none.
 */
#include "live/LiveSettingViewController.h"

#include "live/LivebroadcastBeautyManager.h"
#include "live/LivebroadcastVideoManager.h"
#include "room/screens/main/LayoutPictures.h"

#include "host/NativeUtils.h"

#include "foundation/AssetsManager.h"
#include "foundation/BaseException.h"
#include "platform/base/Log.h"
#include "platform/toolkit/PointerEvent.h"
#include "platform/toolkit/SliderElement.h"
#include "ui/AlertView.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

std::shared_ptr<LiveSettingPresenter> PresenterOrDefault(std::shared_ptr<LiveSettingPresenter> presenter) {
    return presenter ? std::move(presenter) : std::make_shared<LiveSettingPresenter>();
}

LivebroadcastBeautyManager* Beauty() {
    return LivebroadcastBeautyManager::Instance();
}

}  // namespace

LiveSettingViewController::LiveSettingViewController(std::function<void()> callback,
                                                     std::shared_ptr<LiveSettingPresenter> presenter)
    : BaseNoneArgumentsViewController(PresenterOrDefault(std::move(presenter))) {
    SetContentView(std::string(LayoutName), "Live");
    if (callback) {
        callback();
    }
}

// Moves the slider without changing an item. The flag makes the value listener return at once,
// before its own label update, so the label is written here: ShowSliderValue(0) shows "0%" and
// sends nothing to the beauty manager.
void LiveSettingViewController::ShowSliderValue(int value) {
    if (!_argumentSlider) {
        return;
    }
    _settingSlider = true;
    _argumentSlider->SetValue(value);
    _settingSlider = false;
    _argumentSlider->SetLabel(fmt::format("{}%", value));
}

void LiveSettingViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    auto& view = GetView();
    if (auto* video = LivebroadcastVideoManager::Instane()) {
        if (auto local = view.FindViewByName<View>("LocalView")) {
            video->SetLocalViewElement(local->RootPointer());
        }
    }
    _pictures = std::make_unique<LayoutPictures>(view, &AssetsManager::Instance().LivePackage());
    _beautyListView = view.FindViewByName<GridScrollView<BeautyItemView, TypeData>>("effect_list_view");
    _argumentSlider = view.FindViewByName<Slider>("arg_slider");
    // The layout counts its underlines from 1, the array from 0: "unline1" goes to _underlines[0].
    for (int i = 0; i < 3; ++i) {
        _underlines[static_cast<std::size_t>(i)] = view.FindViewByName<View>(fmt::format("unline{}", i + 1));
    }
    if (_argumentSlider) {
        _argumentSlider->RootElement().AddValueListener([this](float raw) {
            if (_settingSlider) {
                return;
            }
            // Rounded rather than cut off, so a raw 49.6 is shown and stored as 50, not 49. Until
            // an item has been chosen, a move changes only the label.
            const int value = static_cast<int>(std::lround(raw));
            _argumentSlider->SetLabel(fmt::format("{}%", value));
            if (auto* beauty = Beauty(); beauty != nullptr && _choiceItem) {
                beauty->UpdateBeautyArgument(_beautyType, _choiceItem->imageData, value);
            }
        });
    }
    // A button that the layout lacks is skipped, so the remaining controls are still wired.
    const auto click = [&view](std::string_view name, std::function<void()> action) {
        if (auto button = view.FindViewByName<Button>(name)) {
            button->SetOnClickListener([action = std::move(action)](Button&) { action(); });
        }
    };
    click("start_button", [] {
        if (auto* video = LivebroadcastVideoManager::Instane()) {
            video->OpenLivebroadcastMainView();
        }
    });
    click("close_button", [] {
        Log::Info("退出设置");
        NativeUtils::Close();
    });
    if (auto reset = view.FindViewByName<View>("reset_button")) {
        reset->Root().AddListener(Platform::PointerEventType::Click,
                                  [this](Platform::PointerEvent&) { ShowResetAlert(); });
    }
    click("face_button", [this] { SwitchButton(BeautyType::Face, false); });
    click("type_button", [this] { SwitchButton(BeautyType::Reshape, false); });
    click("filter_button", [this] { SwitchButton(BeautyType::Filter, false); });
    // The observer and the adapter are set up before LoadData, whose signal leads to ReloadStrip,
    // where both are needed.
    _presenter->BeautyModelList.Observe(this, [](LiveSettingViewController& screen) { screen.ReloadStrip(); });
    _chooseBeautyAdapter = std::make_shared<BeautyAdapter>(*this);
    if (_beautyListView) {
        _beautyListView->SetAdapter(_chooseBeautyAdapter);
    }
    try {
        _presenter->LoadData();
        // LoadData has already asked for a strip reload, so isinit is true here to avoid a second
        // one; only the tab's look and type are set.
        SwitchButton(BeautyType::Face, true);
        // std::stoi throws on text that is not a number. Within this try such an error is logged,
        // and the stored values after it are not applied.
        ApplyStoredValues();
    } catch (...) {
        // The error log reaches the crash reporter; the strip stays empty.
        Log::Error("LiveSettingViewController: the beauty catalogue failed: {}", MessageOf(std::current_exception()));
    }
}

// Puts the stored settings into effect without choosing an item or moving the slider. An item with
// nothing stored is passed over, which also keeps empty text away from std::stoi.
void LiveSettingViewController::ApplyStoredValues() {
    auto* beauty = Beauty();
    if (beauty == nullptr) {
        return;
    }
    for (const auto& item : _presenter->GetBeautyItems(BeautyType::Face)) {
        if (const auto stored = beauty->GetBeautyArgument(BeautyType::Face, item.type); !stored.empty()) {
            beauty->HtSetFace(item.type, std::stoi(stored));
        }
    }
    for (const auto& item : _presenter->GetBeautyItems(BeautyType::Reshape)) {
        if (const auto stored = beauty->GetBeautyArgument(BeautyType::Reshape, item.type); !stored.empty()) {
            beauty->HtSetReshape(item.type, std::stoi(stored));
        }
    }
    // The stored filter shows in the broadcast from the start, not once its tab is opened.
    const auto filter = beauty->GetBeautyFilterArgument();
    // The filter is stored by name, not by number, so it is looked up in the catalogue. Items
    // without a name are skipped and the first match ends the search; with no match no filter is
    // set.
    for (const auto& item : _presenter->GetBeautyItems(BeautyType::Filter)) {
        if (item.name && *item.name == filter) {
            beauty->HtSetFilter(item);
            break;
        }
    }
}

void LiveSettingViewController::SwitchButton(BeautyType type, bool isinit) {
    _beautyType = type;
    if (_argumentSlider) {
        // Filters have no percentage, so their tab hides the slider.
        _argumentSlider->Root().SetStyle(
            {.visibility = type == BeautyType::Filter ? Platform::Visibility::Hidden : Platform::Visibility::Visible});
    }
    for (std::size_t i = 0; i < _underlines.size(); ++i) {
        if (_underlines[i]) {
            // The type's numeric value picks the underline: for a value of 2 only index 1,
            // "unline2", is visible.
            const bool shown = static_cast<int>(i) + 1 == static_cast<int>(type);
            _underlines[i]->Root().SetStyle(
                {.visibility = shown ? Platform::Visibility::Visible : Platform::Visibility::Hidden});
        }
    }
    if (!isinit) {
        _presenter->SwitchBeautyType();
    }
}

// Reads the tab type when it runs, not when the reload was requested. After two quick tab
// switches, both reloads therefore fill the strip with the second tab's items.
void LiveSettingViewController::ReloadStrip() {
    Log::Info("加载数据");
    if (!_chooseBeautyAdapter) {
        return;
    }
    _chooseBeautyAdapter->choiceItem.reset();
    _chooseBeautyAdapter->SetGridItems(_presenter->GetBeautyItems(_beautyType));
    if (_beautyListView) {
        _beautyListView->ReloadData();
    }
}

void LiveSettingViewController::SetBeauty(const ChoiceItem& item, bool /*isinit*/) {
    // Kept before the filter check, so CurrentChoice reports filters too; for a filter nothing
    // else happens here.
    _choiceItem = item;
    if (_beautyType == BeautyType::Filter) {
        return;
    }
    auto* beauty = Beauty();
    if (beauty == nullptr) {
        return;
    }
    const auto stored = beauty->GetBeautyArgument(_beautyType, item.imageData.type);
    Log::Info("获取本地值:{}", stored);
    // The stored value wins over the item's default, and 50 is the last resort: stored "30" gives
    // 30, nothing stored and no default gives 50.
    int value = item.imageData.defaut.value_or(50);
    if (!stored.empty()) {
        value = std::stoi(stored);
    }
    if (_argumentSlider) {
        // The new item is already the current choice, so a listener call caused by the range
        // change would write a value for it. The flag prevents that.
        _settingSlider = true;
        _argumentSlider->RootElement().SetRange(static_cast<float>(item.imageData.min.value_or(0)),
                                                static_cast<float>(item.imageData.max.value_or(100)));
        _settingSlider = false;
    }
    ShowSliderValue(value);
    // The listener was silenced while the slider moved, so the value is passed on directly. This
    // also works when the layout has no slider.
    beauty->UpdateBeautyArgument(_beautyType, item.imageData, value);
}

void LiveSettingViewController::ShowResetAlert() {
    // The alert may be answered after this screen has gone; only the reset needs it.
    auto reset = GetLifetime().Bind([this] { Reset(); });
    AlertView::Create("提示", "确定后，所有修改将清除。", "取消", {}, "确定",
                      [reset = std::move(reset)](AlertView& alert) mutable {
                          reset();
                          // Dismissed outside the bound call, so the alert closes even when the
                          // screen has gone.
                          alert.Dismiss();
                      })
        ->Show();
}

void LiveSettingViewController::Reset() {
    ShowSliderValue(0);
    auto* beauty = Beauty();
    if (beauty == nullptr) {
        return;
    }
    // Deletion must come first: the loops below read each argument back and apply what they read,
    // so reading earlier would bring the old settings back.
    beauty->DeleteAllPreferences();
    for (const auto& item : _presenter->GetBeautyItems(BeautyType::Face)) {
        beauty->HtSetFace(item.type, std::stoi(beauty->GetBeautyArgument(BeautyType::Face, item.type)));
    }
    for (const auto& item : _presenter->GetBeautyItems(BeautyType::Reshape)) {
        beauty->HtSetReshape(item.type, std::stoi(beauty->GetBeautyArgument(BeautyType::Reshape, item.type)));
    }
    // HtSetFilter takes a whole item rather than a type and a value, so one is built here without
    // searching the catalogue.
    beauty->HtSetFilter(TypeData{.bigtype = static_cast<int>(BeautyType::Filter),
                                 .type = static_cast<int>(FILTER_ENUM::HTFilterBeauty),
                                 .name = ""});
}

}  // namespace Ulvane
