#pragma once
#include <filesystem>

namespace Ulvane::Testing {

// A new empty folder of its own under the system's temporary folder, removed with the object,
// so that tests running at the same time never share files.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Ulvane::Testing
