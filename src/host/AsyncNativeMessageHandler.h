#pragma once
#include "host/Callback.h"

#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// Answers host messages of one path later, through `callback`, from any thread; the reply
// goes out from the thread that calls it. A failure of `Handle` itself becomes a reply with
// id "" and code -1.
class AsyncNativeMessageHandler {
public:
    virtual ~AsyncNativeMessageHandler() = default;
    virtual void Handle(std::string paramJsonString, StringResultCallback callback) = 0;
};

// The same over records: reads P, answers R; an error passes on unchanged.
template <Record P, Record R>
class AsyncNativeMessageHandlerOf : public AsyncNativeMessageHandler {
public:
    void Handle(std::string paramJsonString, StringResultCallback callback) final {
        Handle(FromJsonString<P>(paramJsonString), [callback = std::move(callback)](Result<R, NativeException> result) {
            callback(result.Map([](const R& value) { return ToJsonString(value); }));
        });
    }

protected:
    virtual void Handle(P param, Callback<R> callback) = 0;
};

}  // namespace Ulvane
