#pragma once
#include "room/core/RTCStreamCommand.h"

#include <functional>
#include <utility>

namespace Ulvane {

// A handler that wants only to know that the message came; its data is not read.
class RTCStreamCommandAction : public RTCStreamCommand {
public:
    using Action = std::function<void(const RTCStreamMessageInfo&)>;

    explicit RTCStreamCommandAction(Action action) : _action(std::move(action)) {}

    void DoCommand(const RTCStreamMessageInfo& streamInfo, const Json&) override { _action(streamInfo); }

private:
    Action _action;
};

}  // namespace Ulvane
