#pragma once
#include "foundation/List.h"
#include "garden/api/GardenDataResponse.h"
#include "garden/screens/GardenChoiceDogItemView.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

class GardenChoiceDogListViewController;

// The dog list's rows. The callback (the list's screen) is held weakly. Main thread.
class ChoiceDogListAdapter : public Adapter<GardenChoiceDogItemView, PetDescInfo> {
public:
    explicit ChoiceDogListAdapter(std::weak_ptr<GardenChoiceDogListViewController> callback)
        : _callback(std::move(callback)) {}

    List<PetDescInfo> DataItems;

    // Shows the one button of `state`: 0 buy, 1 owned (send on patrol), 2 on patrol.
    static void SetPetState(GardenChoiceDogItemView& view, int state);

    std::shared_ptr<GardenChoiceDogItemView> MakeItem() override;
    void BindItem(GardenChoiceDogItemView& view, int i) override;
    void UnBindItem(GardenChoiceDogItemView& view, int i) override;
    List<PetDescInfo> Items() override { return DataItems; }

private:
    std::weak_ptr<GardenChoiceDogListViewController> _callback;
};

}  // namespace Ulvane
