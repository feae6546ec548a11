#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// Answers host messages of one path at once: takes the arguments as JSON text and returns
// the result as JSON text. Runs on the main thread; a failure becomes the reply's error.
class SyncNativeMessageHandler {
public:
    virtual ~SyncNativeMessageHandler() = default;
    virtual std::string Handle(std::string paramJsonString) = 0;
};

// The same over records: reads P, answers R.
template <Record P, Record R>
class SyncNativeMessageHandlerOf : public SyncNativeMessageHandler {
public:
    std::string Handle(std::string paramJsonString) final {
        return ToJsonString(Handle(FromJsonString<P>(paramJsonString)));
    }

protected:
    virtual R Handle(P param) = 0;
};

}  // namespace Ulvane
