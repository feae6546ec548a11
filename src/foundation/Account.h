#pragma once
#include <string>

namespace Ulvane {

// The signed-in user. `Token` is the bearer token the request layer sends as
// "Authorization": never log, show or report it, nor the account as a whole.
struct Account {
    int Id = 0;
    std::string Token;
    std::string UserName;
    std::string UserImage;  // address of the user's picture

    bool operator==(const Account&) const = default;
};

}  // namespace Ulvane
