#pragma once
#include "foundation/List.h"
#include "room/api/RoomUserListRequest.h"
#include "room/panels/pickers/ChooseUserAdapterCallback.h"
#include "room/panels/pickers/ChooseUserItemView.h"
#include "room/panels/pickers/ChooseUserType.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The rows of the room-user picker. In the two invitation modes the whole row invites; with
// every user the row offers follow, stop and remove. The callback (the screen) is held weakly.
// Main thread.
class ChooseUserAdapter : public Adapter<ChooseUserItemView, RoomUserItem> {
public:
    ChooseUserAdapter(std::weak_ptr<ChooseUserAdapterCallback> callback, ChooseUserType chooserUserType,
                      List<RoomUserItem> users);

    List<RoomUserItem> DataItems;

    std::shared_ptr<ChooseUserItemView> MakeItem() override;
    void BindItem(ChooseUserItemView& view, int i) override;
    void UnBindItem(ChooseUserItemView& /*view*/, int /*i*/) override {}
    List<RoomUserItem> Items() override { return DataItems; }

    // The follow button's text for a `follow_state`.
    static const char* FollowText(int followState);

private:
    void BindAllUser(ChooseUserItemView& view, int i, const RoomUserItem& user, bool own);

    std::weak_ptr<ChooseUserAdapterCallback> _callback;
    ChooseUserType _chooserUserType;
};

}  // namespace Ulvane
