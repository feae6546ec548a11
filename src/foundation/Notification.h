#pragma once
#include <any>
#include <string>

namespace Ulvane {

// A name and an optional payload, passed by reference to every observer; the payload is
// never copied during delivery.
struct Notification {
    std::string Name;
    std::any UserData;  // empty for none

    // The payload as a T, or null when there is none or it is not a T.
    template <typename T>
    const T* Data() const {
        return std::any_cast<T>(&UserData);
    }
};

}  // namespace Ulvane
