#pragma once
#include "foundation/BaseComponent.h"
#include "foundation/Dir.h"

#include <string>
#include <string_view>

namespace Ulvane {

// The module's folders under the app's persistent data folder, which the platform sets before
// start-up. Every call creates the folder it names (and its parents) when missing and throws
// std::filesystem::filesystem_error when it cannot; files are neither created nor looked at.
// Names are joined as given: a full path as `name` replaces the folder. Any thread.
class FileManager : public BaseComponent {
public:
    static FileManager& Instance();

    static void SetPersistentDataPath(std::string path);
    // Throws std::logic_error while no folder has been set.
    static std::string PersistentDataPath();

    static std::string GetDir(std::string_view name);
    static std::string GetDir(Dir dir);
    static std::string GetPath(Dir dir, std::string_view name);
    static std::string GetPath(std::string_view relativePath);
    // A fresh file name in "tmp": a random identifier as 8-4-4-4-12 lower-case hexadecimal digits.
    static std::string GetTmpPath();

    // Removes the temporary files ("<name>.tmp-XXXXXX") of downloads that a process ended
    // before they were whole; they are never read, so they would only pile up. Main thread.
    static void RemoveUnfinishedDownloads();

protected:
    std::vector<BaseComponent*> Dependencies() override { return {}; }
    void DoSetup() override { RemoveUnfinishedDownloads(); }
    void DoUnload() override {}

private:
    FileManager() = default;
};

}  // namespace Ulvane
