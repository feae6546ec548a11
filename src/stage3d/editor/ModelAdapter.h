#pragma once
#include "stage3d/ModelItem.h"
#include "stage3d/editor/ModelAdapterDelegate.h"
#include "stage3d/editor/ModelItemView.h"
#include "ui/GridRatioAdapter.h"

#include <memory>

namespace Ulvane {

// The part grid: four square cells a row, 40 units of space below the last. The delegate is
// the screen that owns the grid, which outlives it.
class ModelAdapter : public GridRatioAdapter<ModelItemView, ModelItem> {
public:
    explicit ModelAdapter(ModelAdapterDelegate& callback)
        : GridRatioAdapter(4, GridItemSize::Default(), 40), _callback(callback) {}

    std::shared_ptr<ModelItemView> MakeGridItem() override { return std::make_shared<ModelItemView>(); }
    void BindGridItem(ModelItemView& view, int i) override;

private:
    ModelAdapterDelegate& _callback;
};

}  // namespace Ulvane
