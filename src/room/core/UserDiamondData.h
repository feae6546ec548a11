#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// The diamonds received by the user on one seat.
struct UserDiamondData {
    int user_id = 0;  // 0 for a free seat, whose count stays as shown
    int receive_diamond_amount = 0;
    int cp_grade = 0;
};
ULVANE_RECORD(UserDiamondData, user_id, receive_diamond_amount, cp_grade)

}  // namespace Ulvane
