#pragma once
#include "live/BeautyData.h"
#include "live/BeautyItemView.h"
#include "live/ChoiceItem.h"

#include "ui/GridRatioAdapter.h"

#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

class SetBeautyAdapterCallback;

// The beauty strip's adapter: every item of the current tab in one row of square cells, the
// selected beauty or reshape icon in red, the selected filter tinted. Selecting a filter applies
// it at once; a beauty or reshape cell is handed to the screen. Owned by the screen, which
// outlives it. Main thread only.
class BeautyAdapter final : public GridRatioAdapter<BeautyItemView, TypeData> {
public:
    static constexpr int Columns = 100;  // one row for any tab
    static constexpr float CellWidth = 64;
    static constexpr float FilterScale = 1.4F;

    explicit BeautyAdapter(SetBeautyAdapterCallback& callback);

    std::shared_ptr<BeautyItemView> MakeGridItem() override;
    void BindGridItem(BeautyItemView& view, int i) override;
    void BindGridLineView(LineView& lineView, int lineIndex) override;
    std::shared_ptr<View> MakeGridItemContainer(int columnIndex) override;

    // Selects the cell of `view` for `data`; `isInit` when the strip does it while binding.
    void ChoiceItem(const std::shared_ptr<ImageView>& view, const TypeData& data, bool isInit);

    // The asset address of an item's icon, normal or red (selected).
    static std::string IconAddress(const TypeData& data, bool selected);

    std::optional<::Ulvane::ChoiceItem> choiceItem;

private:
    SetBeautyAdapterCallback& _callback;
};

}  // namespace Ulvane
