#pragma once
#include "foundation/Json.h"
#include "foundation/Model.h"

#include <functional>

namespace Ulvane {

// A synchronous action of the mock host: the arguments object in, the result object out.
class IMockCommand {
public:
    virtual ~IMockCommand() = default;
    virtual Json DoAction(const Json& arguments) = 0;
};

// The same over records: reads P (throwing when it does not fit) and writes R.
template <Record P, Record R>
class MockCommand final : public IMockCommand {
public:
    explicit MockCommand(std::function<R(P)> action) : _action(std::move(action)) {}
    Json DoAction(const Json& arguments) override { return ToJsonObject(_action(FromJsonObject<P>(arguments))); }

private:
    std::function<R(P)> _action;
};

}  // namespace Ulvane
