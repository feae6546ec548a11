#pragma once
#include <stdexcept>
#include <string>

namespace Ulvane::Platform {

// A failure of the asset layer: a bad manifest, an unknown address, a file that is missing,
// offline or failed to download.
class AssetException : public std::runtime_error {
public:
    explicit AssetException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Ulvane::Platform
