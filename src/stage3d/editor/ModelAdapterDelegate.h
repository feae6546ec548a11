#pragma once
#include "stage3d/ModelItem.h"

namespace Ulvane {

class ModelAdapter;

// What the part grid asks of its screen.
class ModelAdapterDelegate {
public:
    virtual ~ModelAdapterDelegate() = default;
    virtual bool IsSelected(ModelAdapter& adapter, const ModelItem& item) = 0;
    virtual void OnItemClicked(ModelAdapter& adapter, const ModelItem& item, int index) = 0;
};

}  // namespace Ulvane
