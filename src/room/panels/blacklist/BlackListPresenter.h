#pragma once
#include "foundation/List.h"
#include "room/api/RoomBlackListRequest.h"
#include "room/core/RoomInfoManager.h"
#include "room/panels/song/PageState.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/LiveData.h"

namespace Ulvane {

// The owner's black list in pages of the back end, and taking users off it; an un-blocked
// user stays listed, marked. Tasks keep only the owner id. Main thread.
class BlackListPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit BlackListPresenter(const RoomInfoManager& roomInfoManager) : _ownerId(roomInfoManager.OwnerId()) {}

    LiveData<List<RoomBlackListUserModel>> _blackList;
    LiveData<int> _refreshIndex{-1};  // a row to draw again
    int Page() const { return _page; }
    bool HasMore() const { return _pages.HasMore(); }

    void GetBlackListData();  // task: page 1
    void LoadMore();          // task: the next page, one at a time
    // Task: takes the user at `index` off the list.
    void DeleteUser(RoomBlackListUserModel model, int index);

private:
    int _ownerId;
    int _page = 1;
    PageState _pages;
};

}  // namespace Ulvane
