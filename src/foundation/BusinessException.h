#pragma once
#include "foundation/BaseException.h"
#include "foundation/Displayable.h"

namespace Ulvane {

// A rule the user broke; its message is the reason shown to them.
class BusinessException : public BaseException, public Displayable {
public:
    BusinessException() : BaseException(WithoutMessage("BusinessException")) {}
    explicit BusinessException(std::string message, std::exception_ptr cause = nullptr)
        : BaseException(std::move(message), std::move(cause)) {}
    std::string DisplayMessage() const override { return Message(); }
};

}  // namespace Ulvane
