#pragma once
#include "room/core/RTCStreamCommandOf.h"

#include <functional>
#include <utility>

namespace Ulvane {

// A typed handler around one callback. Its owner keeps it (the router holds it weakly) and
// hands the same object back to remove it.
template <typename T>
class RTCStreamCommandActionOf : public RTCStreamCommandOf<T> {
public:
    using Action = std::function<void(const RTCStreamMessageInfo&, const T&)>;

    explicit RTCStreamCommandActionOf(Action action) : _action(std::move(action)) {}

    using RTCStreamCommandOf<T>::DoCommand;
    void DoCommand(const RTCStreamMessageInfo& streamInfo, const T& data) override { _action(streamInfo, data); }

private:
    Action _action;
};

}  // namespace Ulvane
