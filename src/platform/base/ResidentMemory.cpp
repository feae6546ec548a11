/*
 * Multiplies the second field of /proc/self/statm, the resident pages, by the page size; a failed
 * read leaves 0.
 */
#include "platform/base/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace Ulvane::Platform {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace Ulvane::Platform
