/*
 * Confirming the dialog starts the coupon claim and closes the dialog at once, without waiting for
 * the answer.
 */
#include "garden/screens/GardenWithDrawalViewController.h"

#include "foundation/Async.h"
#include "foundation/NetworkManager.h"
#include "garden/GardenSceneManager.h"
#include "garden/api/DataResultResponse.h"
#include "garden/api/GardenCoinGetWithdrawal.h"
#include "platform/base/Task.h"
#include "ui/Toast.h"

namespace Ulvane {

void GardenWithDrawalViewController::Setup() {
    GardenDialog::Setup();
    OnButton("sure_button", [](GardenDialog& popup) {
        GetCoinWithdrawal();
        popup.Dismiss();
    });
}

void GardenWithDrawalViewController::GetCoinWithdrawal() {
    // Runs under the application's lifetime and captures nothing, so dismissing the dialog does
    // not affect the claim.
    ApplicationLifetime().Start([]() -> Task<> {
        try {
            auto answer = co_await NetworkManager::Instance().SendAsync<DataResultResponse>(GardenCoinGetWithdrawal());
            const auto data = std::move(answer).Value().Data;
            Toast::GardenShow(data.message);
            if (data.result) {
                // The scene is looked up after the await, as the garden may have been left while
                // the request ran.
                if (auto* scene = GardenSceneManager::Instane) {
                    scene->GardenOperationAction.Tell(0, 3);
                }
            }
        } catch (...) {
            Toast::Show(std::current_exception());
        }
    });
}

}  // namespace Ulvane
