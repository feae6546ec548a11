/*
 * Declares the screen that stands between the editor's presenter and its widgets. It is also the
 * grid's delegate: the adapter calls back into it for a cell's mark and for taps, and it forwards
 * both to the presenter.
 */
#pragma once
#include "platform/engine/Ref.h"
#include "stage3d/avatar/PlayerController.h"
#include "stage3d/editor/FacePresenter.h"
#include "stage3d/editor/ModelAdapter.h"
#include "stage3d/editor/Switch.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/Button.h"
#include "ui/GridScrollView.h"
#include "ui/ViewOf.h"

#include <memory>
#include <vector>

namespace Ulvane {

// The avatar editor's screen (layout "layout_face_view_controller"): sex and category
// switches, the head's part-type buttons, the part grid, save and close.
class FaceViewController : public BaseNoneArgumentsViewController<FacePresenter>, public ModelAdapterDelegate {
public:
    FaceViewController(Platform::Ref<PlayerController> model3D, Platform::Ref<FaceScreenShot> faceScreenShot);

    bool IsSelected(ModelAdapter& adapter, const ModelItem& item) override;
    void OnItemClicked(ModelAdapter& adapter, const ModelItem& item, int index) override;

    const std::shared_ptr<FacePresenter>& Presenter() const { return _presenter; }

protected:
    void ViewDidLoad() override;

private:
    void OnSexChanged(ModelSexType sex);
    void OnCategoryChanged(const ModelCategory& category);
    void ReloadGrid();

    // Entries may be null; they keep their place so that the index still equals the type's value.
    std::vector<std::shared_ptr<Button>> _typeButtons;  // by ModelType
    // Refers back to this screen without owning it, so it must not be used after the screen is
    // gone.
    std::shared_ptr<ModelAdapter> _adapter;
    std::shared_ptr<Switch> _sexSwitch;
    std::shared_ptr<Switch> _typeSwitch;
    std::shared_ptr<View> _typeContainer;
    // The same button as the beard entry in _typeButtons, kept apart for hiding.
    std::shared_ptr<Button> _beardButton;
    std::shared_ptr<GridScrollView<ModelItemView, ModelItem>> _grid;
};

}  // namespace Ulvane
