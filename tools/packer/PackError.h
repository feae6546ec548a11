#pragma once
#include <stdexcept>

namespace Ulvane::Packer {

// A content problem that stops the pack; the message names the file and what is wrong.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Ulvane::Packer
