#pragma once
#include "room/api/MyOutfitRequest.h"
#include "room/panels/gift/ClothesAdapterDelegate.h"
#include "room/panels/gift/GiftItemView.h"
#include "ui/GridFixedAdapter.h"

#include <memory>

namespace Ulvane {

// The grid of the user's own outfits on the Clothes tab, four to a row. The delegate (the
// screen) is held weakly. Main thread.
class ClothesAdapter : public GridFixedAdapter<GiftItemView, MyOutfitResponseItem> {
public:
    static constexpr int Columns = 4;

    ClothesAdapter(int roomtype, std::weak_ptr<ClothesAdapterDelegate> callback, List<MyOutfitResponseItem> items);

    float GetLineHeight(float lineWidth) override { return lineWidth * 0.25F + 57; }
    std::shared_ptr<GiftItemView> MakeGridItem() override;
    void BindGridItem(GiftItemView& view, int i) override;
    int RoomType() const { return _roomType; }

private:
    std::weak_ptr<ClothesAdapterDelegate> _callback;
    int _roomType;
};

}  // namespace Ulvane
