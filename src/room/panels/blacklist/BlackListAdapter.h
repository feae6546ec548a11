#pragma once
#include "foundation/List.h"
#include "room/api/RoomBlackListRequest.h"
#include "room/panels/blacklist/BlackListAdapterCallback.h"
#include "room/panels/blacklist/BlackListItemView.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The black list's rows; binding one of the last nine rows of a list of 11 or more asks for
// the next page. The callback (the screen) is held weakly. Main thread.
class BlackListAdapter : public Adapter<BlackListItemView, RoomBlackListUserModel> {
public:
    static constexpr int PagingRows = 11;
    static constexpr int PagingTail = 10;

    BlackListAdapter(std::weak_ptr<BlackListAdapterCallback> callback, List<RoomBlackListUserModel> userItems);

    List<RoomBlackListUserModel> DataItems;

    std::shared_ptr<BlackListItemView> MakeItem() override;
    void BindItem(BlackListItemView& view, int i) override;
    void UnBindItem(BlackListItemView& /*view*/, int /*i*/) override {}
    List<RoomBlackListUserModel> Items() override { return DataItems; }

private:
    std::weak_ptr<BlackListAdapterCallback> _callback;
};

}  // namespace Ulvane
