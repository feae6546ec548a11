/*
 * Connects the editor's layout to its presenter. Taps on the switches, buttons and grid cells
 * become presenter calls, and the presenter's sex, category and reload notices come back through
 * observers that restyle the widgets or refill the grid. No editing state is kept here.
 * ViewDidLoad does the wiring and must finish it before it asks for the data.
 */
#include "stage3d/editor/FaceViewController.h"

#include "host/NativeUtils.h"

namespace Ulvane {

namespace {

constexpr Platform::Color Yellow{1.0F, 229.0F / 255.0F, 0.0F, 1.0F};  // #FFE500
constexpr Platform::Color White{1, 1, 1, 1};
constexpr Platform::Color Black{0, 0, 0, 1};

}  // namespace

// The adapter only stores the reference to this screen, so it can be handed over while the screen
// is still being built.
FaceViewController::FaceViewController(Platform::Ref<PlayerController> model3D,
                                       Platform::Ref<FaceScreenShot> faceScreenShot)
    : BaseNoneArgumentsViewController(std::make_shared<FacePresenter>(std::move(model3D), std::move(faceScreenShot))),
      _adapter(std::make_shared<ModelAdapter>(*this)) {
    SetContentView("layout_face_view_controller");
}

// Observers are attached before the widgets are looked up. The handlers therefore check each
// widget, and a null one, not yet found or not in the layout, is passed over.
void FaceViewController::ViewDidLoad() {
    BaseNoneArgumentsViewController::ViewDidLoad();
    _presenter->Sex.Observe(this, [](FaceViewController& screen, ModelSexType sex) { screen.OnSexChanged(sex); });
    _presenter->Category.Observe(
        this, [](FaceViewController& screen, const ModelCategory& category) { screen.OnCategoryChanged(category); });
    _presenter->ReloadModelList.Observe(this, [](FaceViewController& screen) { screen.ReloadGrid(); });

    auto& view = GetView();
    _sexSwitch = view.FindViewByName<Switch>("sex_switch");
    _typeSwitch = view.FindViewByName<Switch>("type_switch");
    _typeContainer = view.FindViewByName<View>("type_container");
    // The order must match the values of ModelType, because a button's position is cast to that
    // type on a tap and compared with it when colouring. A null result is pushed as well, which
    // keeps the later positions right.
    for (const auto* name : {"face_button", "hair_button", "eyebrow_button", "beard_button", "accessories_button"}) {
        _typeButtons.push_back(view.FindViewByName<Button>(name));
    }
    // Relies on the value of ModelType::Beard being the position of "beard_button" in the list
    // above.
    _beardButton = _typeButtons[static_cast<std::size_t>(ModelType::Beard)];
    _grid = view.FindViewByName<GridScrollView<ModelItemView, ModelItem>>("model_listview");
    if (const auto close = view.FindViewByName<ViewOf<>>("close_icon")) {
        close->SetAssetImage("GUI_icon_close");
    }

    if (const auto save = view.FindViewByName<Button>("save_button")) {
        save->SetOnClickListener([this](Button&) { _presenter->SaveCharacter(); });
    }
    for (std::size_t index = 0; index < _typeButtons.size(); ++index) {
        if (_typeButtons[index]) {
            _typeButtons[index]->SetOnClickListener(
                [this, index](Button&) { _presenter->SetModelType(static_cast<ModelType>(index)); });
        }
    }
    if (const auto close = view.FindViewByName<Button>("close_view")) {
        close->SetOnClickListener([](Button&) { NativeUtils::Close(); });
    }
    if (_sexSwitch) {
        _sexSwitch->SetStyle(16, {0, 0, 0, 0.2F}, {0, 0, 0, 0.5F}, White, 15);
        // Passing no model makes the presenter dress the avatar in the default outfit of the
        // chosen sex.
        _sexSwitch->ValueChanged = [this](int index) {
            _presenter->SetSex(index != 0 ? ModelSexType::Female : ModelSexType::Male, std::nullopt);
        };
    }
    if (_typeSwitch) {
        _typeSwitch->SetStyle(20, {0, 0, 0, 0.5F}, Yellow, Black, 18);
        _typeSwitch->ValueChanged = [this](int index) {
            _presenter->SetCategoryType(index != 0 ? ModelCategoryType::Dress : ModelCategoryType::Head);
        };
    }
    if (_grid) {
        _grid->SetAdapter(_adapter);
    }
    // Comes last, so that whatever loading publishes finds the widgets, their listeners and the
    // grid's adapter in place.
    _presenter->LoadData();
}

// Hides the beard button by giving it no width and no share of the row, which leaves its room to
// the other buttons; switching back to male restores all three values. Setting the switch's index
// raises no ValueChanged, so this does not lead back into SetSex.
void FaceViewController::OnSexChanged(ModelSexType sex) {
    const bool female = sex == ModelSexType::Female;
    if (_beardButton) {
        if (female) {
            // Transparent too, so that its clipped label leaves no ellipsis behind.
            _beardButton->Root().SetStyle({.width = Platform::Length::Px(0), .flexGrow = 0.0F, .opacity = 0.0F});
        } else {
            _beardButton->Root().SetStyle({.width = Platform::Length::Auto(), .flexGrow = 1.0F, .opacity = 1.0F});
        }
    }
    if (_sexSwitch) {
        _sexSwitch->SetSelectedIndex(female ? 1 : 0);
    }
}

// The switch's labels both start black from SetStyle; here the chosen one stays black on the
// yellow slider and the other turns white. The slider itself is not moved here, since the switch
// does that on a tap.
void FaceViewController::OnCategoryChanged(const ModelCategory& category) {
    if (_typeSwitch && _typeSwitch->LeftButton && _typeSwitch->RightButton) {
        if (category.CategoryType == ModelCategoryType::Head) {
            _typeSwitch->LeftButton->Root().SetStyle({.color = Black});
            _typeSwitch->RightButton->Root().SetStyle({.color = White});
        } else if (category.CategoryType == ModelCategoryType::Dress) {
            _typeSwitch->LeftButton->Root().SetStyle({.color = White});
            _typeSwitch->RightButton->Root().SetStyle({.color = Black});
        }
    }
    const auto current = category.CurrentModelType();
    // The buttons in this row choose head parts, so the row goes away while the suit is the
    // current type.
    if (_typeContainer) {
        _typeContainer->Root().SetStyle(
            {.display = current == ModelType::Suit ? Platform::Display::None : Platform::Display::Flex});
    }
    for (std::size_t index = 0; index < _typeButtons.size(); ++index) {
        if (_typeButtons[index]) {
            _typeButtons[index]->Root().SetStyle(
                {.color = static_cast<std::size_t>(current) == index ? Yellow : White});
        }
    }
}

void FaceViewController::ReloadGrid() {
    // The adapter gets its new items even when the grid is missing, and before the reload, which
    // must not run on the old list.
    _adapter->SetGridItems(_presenter->GetModelItems());
    if (_grid) {
        _grid->ReloadData();
    }
}

// Asked while a cell is being bound, so the cell's mark shows the answer of that moment until it
// is bound again.
bool FaceViewController::IsSelected(ModelAdapter& /*adapter*/, const ModelItem& item) {
    return _presenter->IsSelected(item);
}

void FaceViewController::OnItemClicked(ModelAdapter& /*adapter*/, const ModelItem& item, int /*index*/) {
    _presenter->SelectedItem(item);
}

}  // namespace Ulvane
