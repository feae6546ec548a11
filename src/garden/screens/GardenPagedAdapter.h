#pragma once
#include "foundation/List.h"
#include "garden/GardenSceneManager.h"
#include "garden/screens/GardenViews.h"
#include "garden/screens/GarednAdapterCallback.h"
#include "ui/Adapter.h"

#include <memory>
#include <utility>

namespace Ulvane {

// The rows of a garden list that pages and visits: binding one of the last four rows asks the
// screen for the next page, and a visit switches to that user's garden and closes the screen.
// The screen is held weakly. Main thread.
template <typename View, typename Item>
class GardenPagedAdapter : public Adapter<View, Item> {
public:
    static constexpr int PagingTail = 5;

    explicit GardenPagedAdapter(std::weak_ptr<GarednAdapterCallback> callback) : _callback(std::move(callback)) {}

    List<Item> DataItems;
    List<Item> Items() override { return DataItems; }

protected:
    void AskForMoreAt(int i) const {
        if (i > static_cast<int>(DataItems.size()) - PagingTail) {
            if (const auto screen = _callback.lock()) {
                screen->LoadMore(false);
            }
        }
    }

    // Another user's garden only; the own one is already shown.
    static void Visit(const std::weak_ptr<GarednAdapterCallback>& callback, int userId) {
        auto* scene = GardenViews::Scene();
        if (scene == nullptr || userId == scene->GardenInfo().user_id) {
            return;
        }
        scene->SwitchGarden(userId);
        if (const auto screen = callback.lock()) {
            screen->CloseUI();
        }
    }

    std::weak_ptr<GarednAdapterCallback> _callback;
};

}  // namespace Ulvane
