#pragma once
#include "foundation/List.h"
#include "room/api/RoomUserListRequest.h"
#include "room/panels/pickers/BChooseReceiverViewCallback.h"
#include "room/panels/pickers/ChooseUserItemView.h"
#include "ui/Adapter.h"

#include <memory>

namespace Ulvane {

// The receiver picker's rows: picture and name only; a tap hands the user's full name to the
// sheet. The callback (the sheet) is held weakly. Main thread.
class ReceiveUserAdapter : public Adapter<ChooseUserItemView, RoomUserItem> {
public:
    static constexpr int NameLimit = 100;

    ReceiveUserAdapter(List<RoomUserItem> userItems, std::weak_ptr<BChooseReceiverViewCallback> callback);

    List<RoomUserItem> DataItems;

    std::shared_ptr<ChooseUserItemView> MakeItem() override;
    void BindItem(ChooseUserItemView& view, int i) override;
    void UnBindItem(ChooseUserItemView& view, int /*i*/) override { view.ClearClick(); }
    List<RoomUserItem> Items() override { return DataItems; }

private:
    std::weak_ptr<BChooseReceiverViewCallback> _callback;
};

}  // namespace Ulvane
