#pragma once
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

// The settings resource "PanelSettings" that every window's panel shares: the reference dpi
// (one layout unit covers screen dpi ÷ reference dpi pixels) and the theme sheet that the
// windows' roots carry (a sheet name as layouts give it in `<Style src>`).
struct PanelSettings {
    float referenceDpi = 160;
    std::optional<std::string> themeStyleSheet;
};
ULVANE_RECORD(PanelSettings, referenceDpi, themeStyleSheet)

}  // namespace Ulvane
