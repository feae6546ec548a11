/*
 * Makes a uniquely named folder with mkdtemp in the constructor and deletes the whole tree in the
 * destructor.
 */
#include "support/ScratchFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace Ulvane::Testing {

ScratchFolder::ScratchFolder() {
    auto pattern = (std::filesystem::temp_directory_path() / "ulvane-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no scratch folder could be made");
    }
    // mkdtemp has replaced the X's in place, so pattern holds the real path only from here on.
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace Ulvane::Testing
