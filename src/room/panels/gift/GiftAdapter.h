#pragma once
#include "room/api/GiftItem.h"
#include "room/panels/gift/GiftAdapterDelegate.h"
#include "room/panels/gift/GiftItemView.h"
#include "ui/GridFixedAdapter.h"

#include <memory>
#include <string>

namespace Ulvane {

// The gift grid of the Send tab, four to a row. The delegate (the screen) is held weakly.
// Main thread.
class GiftAdapter : public GridFixedAdapter<GiftItemView, GiftItem> {
public:
    static constexpr int Columns = 4;

    // `isCp`: the user has a CP partner in this room, so the partner-only gift 102 is not offered.
    GiftAdapter(bool isCp, std::weak_ptr<GiftAdapterDelegate> callback, List<GiftItem> items);

    float GetLineHeight(float lineWidth) override { return lineWidth * 0.25F + 57; }
    std::shared_ptr<GiftItemView> MakeGridItem() override;
    void BindGridItem(GiftItemView& view, int i) override;

    // The address of a gift picture of the gift package: catalogue icons may carry their collection.
    static std::string GiftIconAddress(const std::string& icon);

private:
    std::weak_ptr<GiftAdapterDelegate> _callback;
    bool _isCp;
};

}  // namespace Ulvane
