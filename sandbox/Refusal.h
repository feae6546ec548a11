#pragma once
#include <stdexcept>
#include <string>

namespace Ulvane::Sandbox {

// What the back end answers instead of data: an envelope whose `meta.status` lies outside
// 200 to 299 and whose `meta.msg` the module shows to the user, so the text is Chinese.
class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& message) : std::runtime_error(message), _status(status) {}
    int Status() const { return _status; }

private:
    int _status;
};

}  // namespace Ulvane::Sandbox
