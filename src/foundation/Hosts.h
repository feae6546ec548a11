#pragma once
#include <string>

namespace Ulvane {

class JsonNode;

// One service's base addresses per environment; each ends with "/" so that paths can follow.
struct Hosts {
    std::string DevHost;
    std::string TestHost;
    std::string OnlineHost;

    // Starts from `defaults` and takes the members that `node` holds.
    static Hosts Read(const JsonNode& node, Hosts defaults);
    bool operator==(const Hosts&) const = default;
};

}  // namespace Ulvane
