#pragma once
#include "foundation/BaseException.h"

#include <string>

namespace Ulvane {

// An error whose text may be shown to the user.
class Displayable {
public:
    virtual ~Displayable() = default;
    virtual std::string DisplayMessage() const = 0;
    // `DisplayMessage`, or the generic "please try later" text when that is empty.
    std::string DisplayedMessage() const {
        auto message = DisplayMessage();
        return message.empty() ? std::string(BaseException::DefaultErrorMessage) : message;
    }
};

}  // namespace Ulvane
