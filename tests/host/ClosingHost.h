#pragma once
#include "host/IBridge.h"

#include <mutex>
#include <string>

namespace Ulvane::Testing {

// The host app as far as leaving the module goes: it answers every request with success and
// counts the requests to close. Any thread.
class ClosingHost final : public IBridge {
public:
    std::string Command(std::string param) override {
        const std::lock_guard lock(_mutex);
        if (param.find("close") != std::string::npos) {
            ++_closes;
        }
        return R"({"code":0,"data":{}})";
    }
    void AsyncCommand(std::string, std::string, Callback<>) override {}
    int Closes() {
        const std::lock_guard lock(_mutex);
        return _closes;
    }

private:
    std::mutex _mutex;
    int _closes = 0;
};

}  // namespace Ulvane::Testing
