/*
 * Gives the garden's sheets and screens one way to reach the scene, to fill and wire elements by
 * name and to run a purchase. Requests for the main screen go through the scene's
 * `GardenOperationAction`, so a sheet needs no pointer to that screen. Sheets are held weakly, and
 * a missing element or sheet is skipped.
 */
#include "garden/screens/GardenViews.h"

#include "foundation/NetworkManager.h"
#include "garden/GardenSceneManager.h"
#include "garden/api/DataResultResponse.h"
#include "garden/screens/GardenErrorText.h"
#include "room/panels/song/SheetViews.h"
#include "ui/Toast.h"

namespace Ulvane {

GardenSceneManager* GardenViews::Scene() {
    return GardenSceneManager::Instane;
}

void GardenViews::Ask(int data, int operation) {
    if (auto* scene = Scene()) {
        scene->GardenOperationAction.Tell(data, operation);
    }
}

void GardenViews::SetText(View& view, std::string_view name, std::string text) {
    if (const auto found = view.FindViewByName<View>(name)) {
        found->Root().SetText(std::move(text));
    }
}

void GardenViews::OnTap(View& view, std::string_view name, std::function<void()> action) {
    if (const auto found = view.FindViewByName<View>(name)) {
        SheetViews::OnTap(*found, std::move(action));
    }
}

void GardenViews::Dismiss(const std::weak_ptr<BottomPopupView>& sheet) {
    if (const auto shown = sheet.lock()) {
        shown->Dismiss();
    }
}

void GardenViews::ShortToast(std::string_view text) {
    Toast::GardenShow(text, Toast::Duration::Short);
}

void GardenViews::ShowBalance(View& view, const std::weak_ptr<BottomPopupView>& sheet) {
    auto* scene = Scene();
    SetText(view, "diamond_amount_label", std::to_string(scene != nullptr ? scene->DiamondCount() : 0));
    // The handlers hold the sheet weakly, since a strong capture would let a button keep its own
    // sheet alive.
    OnTap(view, "recharge_label", [sheet] {
        Ask(0, 4);
        Dismiss(sheet);
    });
    OnTap(view, "close_button", [sheet] { Dismiss(sheet); });
}

Platform::Task<> GardenViews::Purchase(std::shared_ptr<const HttpRequest> request, std::weak_ptr<BottomPopupView> sheet,
                                       std::function<void(GardenSceneManager&)> bought) {
    const auto* before = Scene();
    // After the await `before` is only compared, never dereferenced, because that scene may be
    // gone by then. The generation covers the case where the same scene object already shows
    // another garden.
    const auto generation = before != nullptr ? before->Generation() : 0;
    try {
        auto answer = co_await NetworkManager::Instance().SendAsync<DataResultResponse>(std::move(request));
        const auto data = std::move(answer).Value().Data;
        // An answer for a garden left meanwhile changes nothing here.
        auto* scene = Scene();
        if (data.result && scene != nullptr && scene == before && scene->IsCurrent(generation)) {
            bought(*scene);
        }
        // A refused purchase also shows its message and closes the sheet; an exception skips both
        // lines and leaves the sheet open.
        ShortToast(data.message);
        Dismiss(sheet);
    } catch (...) {
        ShortToast(GardenErrorText::Of(std::current_exception()));
    }
}

}  // namespace Ulvane
