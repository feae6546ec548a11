#pragma once
#include "garden/screens/GardenDialog.h"

#include <string>

namespace Ulvane {

// The steal result: caught by the dog, or bitten (`injured`, with the bite's picture).
class GardenTipsViewController : public GardenDialog {
public:
    GardenTipsViewController(bool injured, std::string headtips, std::string content);

protected:
    void Setup() override;

private:
    bool _injured;
    std::string _headtips, _content;
};

}  // namespace Ulvane
