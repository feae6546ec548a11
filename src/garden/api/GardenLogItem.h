#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct GardenLogUserInfo {
    int user_id = 0;
    std::string user_name;
    std::string user_image;
};
ULVANE_RECORD(GardenLogUserInfo, user_id, user_name, user_image)

struct GardenLog {
    GardenLogUserInfo userInfo;
    std::string message;      // shown unchanged
    std::string create_time;  // shown unchanged
};
ULVANE_RECORD(GardenLog, userInfo, message, create_time)

// One page of the event log; an empty list ends the log.
struct GardenLogItem {
    List<GardenLog> list;
};
ULVANE_RECORD(GardenLogItem, list)

}  // namespace Ulvane
