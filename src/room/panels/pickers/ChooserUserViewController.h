#pragma once
#include "room/api/ChoosenSongItem.h"
#include "room/panels/pickers/BottomPopupViewCallback.h"
#include "room/panels/pickers/ChooseUserAdapter.h"
#include "room/panels/pickers/ChooseUserManagers.h"
#include "room/panels/pickers/ChooseUserPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/ListView.h"

#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// The room-user picker's page: the room's users, loaded once on opening, and what a row
// starts: a seat or chorus invitation (which closes the sheet), a follow, a stop of a guest
// seat, a removal from the room. The seat and chorus protocols are the room's. Main thread.
class ChooserUserViewController : public BaseNoneArgumentsViewController<ChooseUserPresenter>,
                                  public ChooseUserAdapterCallback {
public:
    // `seatIndex` is the guest seat of an invitation, -1 otherwise; `choosenSongItem` the queue
    // entry of a chorus invitation. `sheet`, held weakly, is dismissed after an invitation.
    ChooserUserViewController(ChooseUserManagers managers, ChooseUserType chooseUserType, int seatIndex,
                              std::optional<ChoosenSongItem> choosenSongItem,
                              std::weak_ptr<BottomPopupViewCallback> sheet);

    ChooseUserPresenter& Presenter() { return *_presenter; }

    void InviteUser(ChooseUserAdapter& adapter, const RoomUserItem& item) override;
    void FollowUser(ChooseUserAdapter& adapter, int pos, int userId) override;
    bool IsChattingUser(ChooseUserAdapter& adapter, int pos, int userId) override;
    bool IsAdmin(ChooseUserAdapter& adapter) override;
    void StopChat(ChooseUserAdapter& adapter, int pos, int userId) override;
    void ChorusInvite(ChooseUserAdapter& adapter, const RoomUserItem& item) override;
    void RemoveUser(ChooseUserAdapter& adapter, int pos, int userId, const std::string& userName) override;

protected:
    void ViewDidLoad() override;

private:
    void ShowUsers(const List<RoomUserItem>& users);
    void ShowFollow(int pos);
    void Dismiss();

    ChooseUserManagers _managers;
    std::shared_ptr<ListView> _userListView;
    std::shared_ptr<View> _emptyView;
    std::shared_ptr<ChooseUserAdapter> _chooseUserAdapter;
    ChooseUserType _chooseUserType;
    std::optional<ChoosenSongItem> _choosenSongItem;
    int _seatIndex;
    std::weak_ptr<BottomPopupViewCallback> _callback;
};

}  // namespace Ulvane
