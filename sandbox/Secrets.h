#pragma once
#include <cstddef>
#include <string>

namespace Ulvane::Sandbox {

// `bytes` random bytes from the system's secure generator, as lowercase hexadecimal. Tokens and
// stored names come from here, so that each start has secrets of its own.
std::string RandomHex(std::size_t bytes);

}  // namespace Ulvane::Sandbox
