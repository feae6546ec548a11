#include "ui/TextField.h"

namespace Ulvane {

void TextField::SetValue(std::string value) {
    if (value == Text()) {
        return;
    }
    SetText(value);
    if (const auto callback = _callback) {
        callback(value);
    }
}

}  // namespace Ulvane
