#pragma once
#include "foundation/Model.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Ulvane {

// The growth of one field. Times are seconds; `max_time` absent counts as one day.
struct GrowInfo {
    int status = 0;         // ripe field seen by a visitor: 0 hides the steal tip
    int type = 0;           // flower kind: 0 nothing sown, 1 rose, 2 lily, 3 peony
    std::int64_t time = 0;  // until ripe; 0 or less is ripe
    std::optional<std::int64_t> max_time;
};
ULVANE_RECORD(GrowInfo, status, type, time, max_time)

// One of the nine fields; `id` 1 to 9 names its block.
struct FlowerFields {
    int id = 0;
    int type = 0;  // field kind 1 to 3: chooses the ripe model
    std::string name;
    std::optional<int> conditions;  // price in diamonds of a field that is bought
    bool unlock = false;
    std::optional<std::string> desc;
    GrowInfo grow_info;
};
ULVANE_RECORD(FlowerFields, id, type, name, conditions, unlock, desc, grow_info)

struct PetDescInfo {
    int id = 0;  // chooses the model "Prefabs_dog_{id}"
    std::string name;
    int price = 0;   // diamonds
    int status = 0;  // 0 not owned, 1 owned, 2 on patrol
    std::optional<std::string> desc;
};
ULVANE_RECORD(PetDescInfo, id, name, price, status, desc)

struct PetInfo {
    std::optional<List<PetDescInfo>> dog;
    std::optional<List<PetDescInfo>> cat;
};
ULVANE_RECORD(PetInfo, dog, cat)

// A flower that can be sown; `id` is also the flower kind once sown.
struct FlowerInfo {
    int id = 0;
    std::string name;
    int price = 0;  // diamonds; 0 or less is free
    std::string desc;
};
ULVANE_RECORD(FlowerInfo, id, name, price, desc)

// The owner of a visited garden.
struct VisitUserInfo {
    int user_id = 0;
    std::string user_name;
    std::string user_image;
};
ULVANE_RECORD(VisitUserInfo, user_id, user_name, user_image)

// The state of one garden, as both garden state requests answer it.
struct GardenDataResponse {
    std::optional<int> user_id;
    std::optional<int> garden_user_id;
    std::optional<int> flower_amount;
    std::optional<int> diamond_amount;
    std::optional<int> active_days;  // consecutive sowing days
    int dog_status = 0;
    std::optional<int> dog_price;
    std::int64_t grow_time = 0;
    std::optional<VisitUserInfo> user_info;
    List<FlowerFields> flower_fields;  // in field order
    PetInfo pet_list;
    std::optional<List<FlowerInfo>> flower_list;
};
ULVANE_RECORD(GardenDataResponse, user_id, garden_user_id, flower_amount, diamond_amount, active_days, dog_status,
              dog_price, grow_time, user_info, flower_fields, pet_list, flower_list)

// The whole growing time of a field: one day when the back end gives none.
inline std::int64_t MaxTimeOf(const GrowInfo& info) {
    return info.max_time.value_or(86400);
}

}  // namespace Ulvane
