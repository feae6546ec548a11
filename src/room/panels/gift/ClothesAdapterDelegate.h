#pragma once
#include "room/api/MyOutfitRequest.h"

namespace Ulvane {

class ClothesAdapter;

// The own-outfits grid asks its screen which cell is chosen and tells it of taps.
class ClothesAdapterDelegate {
public:
    virtual ~ClothesAdapterDelegate() = default;
    virtual bool IsSelected(ClothesAdapter& adapter, const MyOutfitResponseItem& item, int index) = 0;
    virtual void OnItemClicked(ClothesAdapter& adapter, const MyOutfitResponseItem& item, int index) = 0;
};

}  // namespace Ulvane
