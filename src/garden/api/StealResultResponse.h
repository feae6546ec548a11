#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct StealResultResponse {
    bool result = false;
    bool got_caught = false;
    bool injured = false;  // bitten by the garden's dog
    std::string title;
    std::string message;
    int amount = 0;  // flowers taken
};
ULVANE_RECORD(StealResultResponse, result, got_caught, injured, title, message, amount)

}  // namespace Ulvane
