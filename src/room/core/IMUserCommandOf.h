#pragma once
#include "foundation/Model.h"
#include "room/core/IMUserCommand.h"

namespace Ulvane {

// A user-command handler that reads `data` into the record T first; a missing `data` reads as
// an empty object. Each handler reads for itself, so none sees another's record.
template <Record T>
class IMUserCommandOf : public IMUserCommand {
public:
    // Throws ModelConvertExecption when `data` does not fit T; the record's handler is then not called.
    void DoCommand(int sendId, const IMUserProfile& senderProfile, const Json& dataObject) final {
        DoCommand(sendId, senderProfile, FromJsonObject<T>(dataObject.IsNull() ? Json::Object() : dataObject));
    }
    virtual void DoCommand(int sendId, const IMUserProfile& senderProfile, T data) = 0;
};

}  // namespace Ulvane
