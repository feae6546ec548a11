#pragma once

namespace Ulvane {

// The gift sheet's buy button asks its host screen to open the diamond purchase sheet.
class BoughtFlowerCallback {
public:
    virtual ~BoughtFlowerCallback() = default;
    virtual void BoughtFlower() = 0;
};

}  // namespace Ulvane
