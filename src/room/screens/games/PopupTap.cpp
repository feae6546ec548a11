/*
 * Attaches a popup's button to an action through a weak reference, so the handler stored in the
 * button does not keep its own popup alive.
 */
#include "room/screens/games/PopupTap.h"

#include "ui/Button.h"

#include <memory>
#include <utility>

namespace Ulvane {

void BindPopupTap(FullScreenPopupView& popup, std::string_view name, std::function<void(FullScreenPopupView&)> action) {
    const auto button = popup.DialogView()->FindViewByName<Button>(name);
    if (!button) {
        return;
    }
    const std::weak_ptr<View> weak = popup.weak_from_this();
    button->SetOnClickListener([weak, action = std::move(action)](Button&) {
        // The locked pointer holds the popup through the action, even when that dismisses it.
        const auto view = std::static_pointer_cast<FullScreenPopupView>(weak.lock());
        if (view && view->IsShowing()) {
            action(*view);
        }
    });
}

}  // namespace Ulvane
