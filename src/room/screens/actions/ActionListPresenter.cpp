/*
 * Looks up the selected group in the room scene's current list and passes it to the character
 * manager.
 */
#include "room/screens/actions/ActionListPresenter.h"

namespace Ulvane {

void ActionListPresenter::DoAction() {
    const auto& groups = _karaokeManagers.GetRoomInfoManager().Scene().action_groups;
    // Checked against the list as it is now, not as the grid copied it.
    if (!groups || SelectedIndex < 0 || SelectedIndex >= static_cast<int>(groups->size())) {
        return;
    }
    if (auto* characters = _karaokeManagers.GetCharacterManager()) {
        characters->DoUserAction((*groups)[static_cast<std::size_t>(SelectedIndex)]);
    }
}

}  // namespace Ulvane
