#pragma once
#include "ui/GridAdapter.h"
#include "ui/GridItemSize.h"

namespace Ulvane {

// A grid adapter whose cells keep a ratio of their width: each container holds a box of no
// height whose paddings come from `ItemSize`; the item view lies over it (absolute, 100 %).
// Only the last row has `FooterHeight` units of space below it. Main thread only.
template <typename ViewType, typename DataType>
class GridRatioAdapter : public GridAdapter<ViewType, DataType> {
public:
    using LineView = GridLineView<ViewType>;

    GridRatioAdapter(int columnCount, GridItemSize itemSize, float footerHeight = 0)
        : GridAdapter<ViewType, DataType>(columnCount), FooterHeight(footerHeight), ItemSize(itemSize) {}

    void BindGridLineView(LineView& lineView, int lineIndex) override {
        const bool last = lineIndex + 1 == static_cast<int>(this->Items().size());
        lineView.Root().SetStyle({.paddingBottom = Platform::Length::Px(last ? FooterHeight : 0)});
    }
    std::shared_ptr<View> MakeGridItemContainer(int /*columnIndex*/) override {
        auto container = std::make_shared<View>();
        container->Root().SetStyle({.flexGrow = 1.0F,
                                    .justifyContent = Platform::Justify::Center,
                                    .alignItems = Platform::Align::Center,
                                    .backgroundColor = Platform::Color{}});
        auto box = std::make_shared<View>();
        box->Root().SetStyle({.width = Platform::Length::Percent(100),
                              .height = Platform::Length::Px(0),
                              .paddingLeft = ItemSize.Left,
                              .paddingTop = ItemSize.Top,
                              .paddingRight = ItemSize.Right,
                              .paddingBottom = ItemSize.Bottom,
                              .backgroundColor = Platform::Color{}});
        container->AddSubView(box);
        return container;
    }

    float FooterHeight;
    GridItemSize ItemSize;
};

}  // namespace Ulvane
