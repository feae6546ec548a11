#pragma once
#include "foundation/Model.h"
#include "room/core/IMServerCommand.h"

namespace Ulvane {

// A server-command handler that reads `data` into the record T first; a missing `data` reads
// as an empty object. Each handler reads for itself, so none sees another's record.
template <Record T>
class IMServerCommandOf : public IMServerCommand {
public:
    // Throws ModelConvertExecption when `data` does not fit T; the record's handler is then not called.
    void DoCommand(const Json& dataObject) final {
        DoCommand(FromJsonObject<T>(dataObject.IsNull() ? Json::Object() : dataObject));
    }
    virtual void DoCommand(T data) = 0;
};

}  // namespace Ulvane
