#pragma once
#include <string>

namespace Ulvane {

// The receiver picker's sheet: takes the chosen user's name and closes.
class BChooseReceiverViewCallback {
public:
    virtual ~BChooseReceiverViewCallback() = default;
    virtual void ClosePopupView(const std::string& parm) = 0;
};

}  // namespace Ulvane
