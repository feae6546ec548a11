#pragma once
#include "foundation/BaseException.h"

namespace Ulvane {

// A record could not be read or written. Failures with a cause (a missing required member,
// a value of the wrong type, malformed text) carry its message and the path of the member.
class ModelConvertExecption : public BaseException {
public:
    ModelConvertExecption() : BaseException(WithoutMessage("ModelConvertExecption")) {}
    explicit ModelConvertExecption(std::string message) : BaseException(std::move(message)) {}
};

}  // namespace Ulvane
