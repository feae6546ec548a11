#pragma once

namespace Ulvane::Platform {

// The process's resident memory now, in megabytes (2^20 bytes); 0 where it cannot be read.
double ResidentMegabytes();

}  // namespace Ulvane::Platform
