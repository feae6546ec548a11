#pragma once
#include "room/core/ActionGroupInfo.h"
#include "room/screens/actions/ActionItemView.h"
#include "room/screens/actions/ActionListAdapterDelegate.h"
#include "ui/GridRatioAdapter.h"

#include <memory>

namespace Ulvane {

// The action groups, four to a row: a square picture area over a 38-unit title band, and
// 40 units under the last row. The delegate is held weakly.
class ActionListAdapter : public GridRatioAdapter<ActionItemView, ActionGroupInfo> {
public:
    static constexpr int Columns = 4;
    static constexpr float TitleHeight = 38;
    static constexpr float Footer = 40;

    ActionListAdapter(std::weak_ptr<ActionListAdapterDelegate> callback, List<ActionGroupInfo> groups);

    std::shared_ptr<ActionItemView> MakeGridItem() override;
    void BindGridItem(ActionItemView& view, int index) override;

private:
    std::weak_ptr<ActionListAdapterDelegate> _callback;
};

}  // namespace Ulvane
