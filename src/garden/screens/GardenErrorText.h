#pragma once
#include <exception>
#include <string>

namespace Ulvane {

// The full text of a garden failure as its toasts show it: the error's kind and its message.
class GardenErrorText {
public:
    static std::string Of(const std::exception_ptr& error);
};

}  // namespace Ulvane
