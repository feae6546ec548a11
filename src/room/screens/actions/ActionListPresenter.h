#pragma once
#include "room/screens/KaraokeManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"

namespace Ulvane {

// The action sheet's selection and what it performs. The bundle must outlive it.
class ActionListPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit ActionListPresenter(KaraokeManagers& karaokeManagers) : _karaokeManagers(karaokeManagers) {}

    int SelectedIndex = -1;  // none selected
    KaraokeManagers& GetKaraokeManagers() const { return _karaokeManagers; }

    // Plays the selected group's action on the own avatar; nothing without a valid selection
    // or in a room without avatars.
    void DoAction();

private:
    KaraokeManagers& _karaokeManagers;
};

}  // namespace Ulvane
