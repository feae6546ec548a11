#pragma once
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ulvane {

// One row of the room-user picker: picture, name, and the follow, stop, selected and remove
// buttons. A tap on the row runs its handler; the modes that give the row one hide the buttons.
class ChooseUserItemView : public View {
public:
    ChooseUserItemView();

    std::shared_ptr<ImageView> UserIconImageView;
    std::shared_ptr<Label> UserNameLabel;
    std::shared_ptr<Button> FollowButton;
    std::shared_ptr<Button> StopChatButton;
    std::shared_ptr<Button> SelectedButton;
    std::shared_ptr<Button> RemoveUserButton;

    // Replaces the row's tap handler; `ClearClick` leaves the row without one.
    void SetOnClickListener(std::function<void()> handler) { *_onClick = std::move(handler); }
    void ClearClick() { *_onClick = nullptr; }

private:
    // Shared with the element's listener, which may run after this view is gone (a tap that
    // reloads the list drops its rows while the tap is still passing up).
    std::shared_ptr<std::function<void()>> _onClick = std::make_shared<std::function<void()>>();
};

}  // namespace Ulvane
