#pragma once
#include "foundation/Json.h"
#include "foundation/Model.h"
#include "room/core/RTCStreamCommand.h"

namespace Ulvane {

// A handler that reads `data` into the record T first; a message without data reads as {}.
// A `data` that does not fit T throws ModelConvertExecption.
template <typename T>
class RTCStreamCommandOf : public RTCStreamCommand {
public:
    void DoCommand(const RTCStreamMessageInfo& streamInfo, const Json& dataObject) final {
        DoCommand(streamInfo, FromJsonObject<T>(dataObject.IsNull() ? Json::Object() : dataObject));
    }

    virtual void DoCommand(const RTCStreamMessageInfo& streamInfo, const T& data) = 0;
};

}  // namespace Ulvane
