#pragma once
#include "host/IBridge.h"

namespace Ulvane {

// The transport until the bridge is set up: answers "" (which no action can read) and sends
// asynchronous requests nowhere.
class FakeBridge final : public IBridge {
public:
    std::string Command(std::string) override { return {}; }
    void AsyncCommand(std::string, std::string, Callback<>) override {}
};

}  // namespace Ulvane
