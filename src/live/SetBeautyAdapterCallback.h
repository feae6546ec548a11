#pragma once
#include "live/BeautyType.h"
#include "live/ChoiceItem.h"

namespace Ulvane {

// What the beauty strip's adapter asks of its screen. Main thread only.
class SetBeautyAdapterCallback {
public:
    virtual ~SetBeautyAdapterCallback() = default;
    // A cell was selected; `isinit` when the strip selected it itself while binding.
    virtual void SetBeauty(const ChoiceItem& item, bool isinit) = 0;
    virtual BeautyType GetCurrBeautyType() const = 0;
};

}  // namespace Ulvane
