#pragma once
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct MyFriendUserInfo {
    int id = 0;
    std::string user_name;
    std::string user_image;
    std::string steal_number;  // a number, as text on the wire
    int ranking = 0;           // 1 first
};
ULVANE_RECORD(MyFriendUserInfo, id, user_name, user_image, steal_number, ranking)

// One page of the friends ranking; an empty list ends it.
struct MyFriendsDataResponse {
    List<MyFriendUserInfo> list;
};
ULVANE_RECORD(MyFriendsDataResponse, list)

}  // namespace Ulvane
