#pragma once
#include "host/Callback.h"

#include "foundation/Json.h"
#include "foundation/Model.h"

#include <functional>

namespace Ulvane {

// An asynchronous action of the mock host; it answers later through `callback`.
class IMockAsyncCommand {
public:
    virtual ~IMockAsyncCommand() = default;
    virtual void DoAction(const Json& arguments, Callback<Json> callback) = 0;
};

// The same over records: reads P, and passes the answer on written as an object, or its error unchanged.
template <Record P, Record R>
class MockAsyncCommand final : public IMockAsyncCommand {
public:
    explicit MockAsyncCommand(std::function<void(P, Callback<R>)> action) : _action(std::move(action)) {}
    void DoAction(const Json& arguments, Callback<Json> callback) override {
        _action(FromJsonObject<P>(arguments), [callback = std::move(callback)](Result<R, NativeException> result) {
            callback(result.Map([](const R& value) { return ToJsonObject(value); }));
        });
    }

private:
    std::function<void(P, Callback<R>)> _action;
};

}  // namespace Ulvane
