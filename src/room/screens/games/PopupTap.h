#pragma once
#include "ui/FullScreenPopupView.h"

#include <functional>
#include <string_view>

namespace Ulvane {

// Binds the button `name` of `popup`'s dialog to `action`, which runs only while the popup
// shows, so a tap during the closing fade does nothing.
void BindPopupTap(FullScreenPopupView& popup, std::string_view name, std::function<void(FullScreenPopupView&)> action);

}  // namespace Ulvane
