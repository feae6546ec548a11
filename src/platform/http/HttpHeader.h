#pragma once
#include <string>

namespace Ulvane::Platform {

// One header line. Lists of headers keep the order they were given or received in.
struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

}  // namespace Ulvane::Platform
