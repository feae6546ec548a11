#pragma once
#include "room/api/GiftItem.h"

namespace Ulvane {

class GiftAdapter;

// The gift grid asks its screen which cell is chosen and tells it of taps.
class GiftAdapterDelegate {
public:
    virtual ~GiftAdapterDelegate() = default;
    virtual bool IsSelected(GiftAdapter& adapter, const GiftItem& item, int index) = 0;
    virtual void OnItemClicked(GiftAdapter& adapter, const GiftItem& item, int index) = 0;
};

}  // namespace Ulvane
