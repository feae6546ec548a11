#pragma once
#include "room/music/works/WorksSettings.h"

#include <string>

namespace Ulvane {

// What the host app gives the module when it makes the application class known.
struct UlvaneApplicationSettings {
    // The folder under which the module keeps its files (models, caches, temporary files).
    std::string persistentDataPath;
    // The object storage that recorded works are uploaded to; its keys are secrets.
    WorksSettings storage;
};

}  // namespace Ulvane
