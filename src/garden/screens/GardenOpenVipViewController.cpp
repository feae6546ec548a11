/*
 * Wires the VIP dialog's two buttons: one hands the purchase to the host and closes the dialog,
 * the other only closes it.
 */
#include "garden/screens/GardenOpenVipViewController.h"

#include "foundation/Model.h"
#include "host/Bridge.h"
#include "host/NativeAction.h"
#include "platform/base/Log.h"

#include <exception>

namespace Ulvane {

void GardenOpenVipViewController::Setup() {
    GardenDialog::Setup();
    OnButton("sure_button", [](GardenDialog& popup) {
        try {
            Bridge::Instance().Command<EmptyModel>(NativeAction::BuyVip);
        } catch (const std::exception& error) {
            // The dialog stays open; the failure goes to the error log.
            Platform::Log::Error("the host's VIP purchase failed: {}", error.what());
            return;
        }
        // Reached only if the command threw nothing; its result is not looked at.
        popup.Dismiss();
    });
    OnButton("cannel_button", [](GardenDialog& popup) { popup.Dismiss(); });
}

}  // namespace Ulvane
