/*
 * Shows the scene's dogs and sends an owned one on patrol. The rows come from the adapter, which
 * calls back into this screen to start the patrol request or to close the sheet.
 */
#include "garden/screens/GardenChoiceDogListViewController.h"

#include "foundation/Async.h"
#include "foundation/NetworkManager.h"
#include "garden/GardenSceneManager.h"
#include "garden/api/DataResultResponse.h"
#include "garden/api/DogPatrolDataRequest.h"
#include "garden/screens/ChoiceDogListAdapter.h"
#include "garden/screens/GardenErrorText.h"
#include "garden/screens/GardenViews.h"
#include "platform/base/Log.h"

namespace Ulvane {

GardenChoiceDogListViewController::GardenChoiceDogListViewController(std::weak_ptr<BottomPopupView> parent)
    : _parent(std::move(parent)) {
    SetContentView("layout_garden_choice_dog", "Garden");
}

void GardenChoiceDogListViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    auto& view = GetView();
    auto* scene = GardenViews::Scene();
    GardenViews::ShowBalance(view, _parent);
    _listView = view.FindViewByName<ListView>("dog_list_view");
    // Made here and not in the constructor, because `shared_from_this` needs a screen already
    // owned by a `shared_ptr`. `Adapter()` dereferences this pointer, so it may be called only
    // from here on.
    _adapter = std::make_shared<ChoiceDogListAdapter>(
        std::static_pointer_cast<GardenChoiceDogListViewController>(shared_from_this()));
    _adapter->DataItems = scene != nullptr ? scene->PetList() : List<PetDescInfo>();
    if (_listView) {
        _listView->SetAdapter(_adapter);
        _listView->ReloadData(true);
    }
}

void GardenChoiceDogListViewController::CloseUI() {
    GardenViews::Dismiss(_parent);
}

void GardenChoiceDogListViewController::SetDogPatrolRequest(int dogid) {
    MainScope([this, dogid]() -> Task<> {
        auto* scene = GardenViews::Scene();
        if (scene == nullptr) {
            co_return;
        }
        // Remembered before the wait and compared after it, so that an answer for a garden since
        // replaced does not trigger the `Ask`.
        const auto generation = scene->Generation();
        ShowLoadingView();
        try {
            auto answer =
                co_await NetworkManager::Instance().SendAsync<DataResultResponse>(DogPatrolDataRequest(dogid));
            const auto data = std::move(answer).Value().Data;
            Platform::Log::Info("设置去巡逻:{}", ToJsonString(data));
            // Fetched again, as the scene may have gone or changed during the wait.
            scene = GardenViews::Scene();
            if (data.result && scene != nullptr && scene->IsCurrent(generation)) {
                GardenViews::Ask(2, 3);
            }
            // Accepted or refused, the server's message is shown and the list closes; an exception
            // shows its error text and leaves the list open.
            GardenViews::ShortToast(data.message);
            CloseUI();
        } catch (...) {
            GardenViews::ShortToast(GardenErrorText::Of(std::current_exception()));
        }
        HideLoadingView();
    });
}

}  // namespace Ulvane
