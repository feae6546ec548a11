/*
 * Base of the garden dialogs: it builds the dialog from its named layout and lets subclasses
 * attach guarded button actions.
 */
#include "garden/screens/GardenDialog.h"

#include "ui/Button.h"

namespace Ulvane {

std::shared_ptr<View> GardenDialog::CreateDialogView() {
    return std::make_shared<View>(LoadAsset(_layout, "Garden"));
}

void GardenDialog::OnButton(const char* name, std::function<void(GardenDialog&)> action) {
    const auto button = DialogView()->FindViewByName<Button>(name);
    if (!button) {
        return;
    }
    // A shared pointer here would make the dialog's own button keep it alive; the locked one holds
    // it during `action`.
    const std::weak_ptr<View> weak = weak_from_this();
    button->SetOnClickListener([weak, action = std::move(action)](Button&) {
        const auto dialog = std::static_pointer_cast<GardenDialog>(weak.lock());
        if (dialog && dialog->IsShowing()) {
            action(*dialog);
        }
    });
}

}  // namespace Ulvane
