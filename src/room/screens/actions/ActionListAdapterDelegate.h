#pragma once
#include "room/core/ActionGroupInfo.h"

namespace Ulvane {

class ActionListAdapter;

// What the action grid asks of its screen.
class ActionListAdapterDelegate {
public:
    virtual ~ActionListAdapterDelegate() = default;
    virtual bool IsSelected(ActionListAdapter& adapter, const ActionGroupInfo& item, int index) = 0;
    virtual void OnItemClicked(ActionListAdapter& adapter, const ActionGroupInfo& item, int index) = 0;
};

}  // namespace Ulvane
