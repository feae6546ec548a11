/*
 * Loads the preset cell's layout, then sets the picture and the selection frame on the one button
 * found in it.
 */
#include "room/panels/song/AudioEffectView.h"

#include "foundation/AssetsManager.h"
#include "ui/ColorUtils.h"

namespace Ulvane {

AudioEffectView::AudioEffectView() : View("layout_audio_effect_item", "Common") {
    IconButton = FindViewByName<Button>("icon_image_view");
    IconButton->SetBorderCornerRadius(6);
}

void AudioEffectView::SetAssetImage(std::string location) {
    IconButton->SetAssetImage(std::move(location), nullptr, &AssetsManager::Instance().CommonPackage());
}

void AudioEffectView::SetSelected(bool selected) {
    IsSelected = selected;
    if (selected) {
        // The colour is set only on selection; a deselected cell gets border width 0, so its
        // colour no longer matters.
        IconButton->SetBorderColor(ColorUtils::Create(0xFF5543));
    }
    IconButton->SetBorderWidth(selected ? 2 : 0);
}

}  // namespace Ulvane
