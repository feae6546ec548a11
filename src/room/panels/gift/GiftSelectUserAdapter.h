#pragma once
#include "foundation/List.h"
#include "room/api/RoomUserListRequest.h"
#include "room/panels/gift/GiftSelectUserAdapterCallback.h"
#include "room/panels/gift/GiftSelectUserItemView.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The receiver rows of the gift sheet: picture, name, the owner's mark and the chosen mark.
// The callback (the screen) is held weakly. Main thread.
class GiftSelectUserAdapter : public Adapter<GiftSelectUserItemView, RoomUserItem> {
public:
    GiftSelectUserAdapter(int roomtype, List<RoomUserItem> userItems, int ownerId,
                          std::weak_ptr<GiftSelectUserAdapterCallback> callback);

    List<RoomUserItem> DataItems;

    std::shared_ptr<GiftSelectUserItemView> MakeItem() override;
    void BindItem(GiftSelectUserItemView& view, int i) override;
    void UnBindItem(GiftSelectUserItemView& /*view*/, int /*i*/) override {}
    List<RoomUserItem> Items() override { return DataItems; }
    int RoomType() const { return _roomType; }

private:
    int _OwnerId;  // NOLINT(readability-identifier-naming)
    std::weak_ptr<GiftSelectUserAdapterCallback> _callback;
    int _roomType;
};

}  // namespace Ulvane
