#pragma once
#include <string>

namespace Ulvane {

// What the host app gives the module when it makes the application class known.
struct UlvaneApplicationSettings {
    // The folder under which the module keeps its files (models, caches, temporary files).
    std::string persistentDataPath;
};

}  // namespace Ulvane
