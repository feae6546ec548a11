/*
 * Adds to the common dialog set-up a "sure_button" that only closes the dialog.
 */
#include "garden/screens/GardenWithDrawalTipsViewController.h"

namespace Ulvane {

void GardenWithDrawalTipsViewController::Setup() {
    GardenDialog::Setup();
    OnButton("sure_button", [](GardenDialog& popup) { popup.Dismiss(); });
}

}  // namespace Ulvane
