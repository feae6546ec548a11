#pragma once
#include "foundation/BaseException.h"

namespace Ulvane {

// A host action or host message that failed. `Code` is the host's failure code, or
// `UnkownErrorCode` when the failure has no code of its own.
class NativeException : public BaseException {
public:
    static constexpr int UnkownErrorCode = -1;

    NativeException() : BaseException(WithoutMessage("NativeException")) {}
    NativeException(int code, std::string message) : BaseException(std::move(message)), _code(code) {}

    int Code() const { return _code; }

private:
    int _code = UnkownErrorCode;
};

}  // namespace Ulvane
