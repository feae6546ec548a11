#pragma once
#include "ui/GridAdapter.h"

namespace Ulvane {

// A grid adapter whose rows all have one height, which it computes from the list's width, so
// that the list element can place rows without measuring them. Main thread only.
template <typename ViewType, typename DataType>
class GridFixedAdapter : public GridAdapter<ViewType, DataType> {
public:
    using LineView = GridLineView<ViewType>;
    using GridAdapter<ViewType, DataType>::GridAdapter;

    void BindGridLineView(LineView& /*lineView*/, int /*lineIndex*/) override {}
    // Fills the row's height, item centred.
    std::shared_ptr<View> MakeGridItemContainer(int /*columnIndex*/) override {
        auto container = std::make_shared<View>();
        container->Root().SetStyle({.height = Platform::Length::Percent(100),
                                    .flexGrow = 1.0F,
                                    .justifyContent = Platform::Justify::Center,
                                    .alignItems = Platform::Align::Center,
                                    .backgroundColor = Platform::Color{}});
        return container;
    }
    void SetupGridLineView(LineView& lineView) override {
        GridAdapter<ViewType, DataType>::SetupGridLineView(lineView);
        lineView.Root().SetStyle({.height = Platform::Length::Percent(100)});
    }
    // The row height in layout units for a list `lineWidth` units wide.
    virtual float GetLineHeight(float lineWidth) = 0;
};

}  // namespace Ulvane
