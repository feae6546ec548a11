#pragma once
#include "room/core/UserJoinCmdData.h"

namespace Ulvane {

// One entrance waiting in, or playing from, the entrance queue; compared by identity.
class SendCarData {
public:
    explicit SendCarData(UserJoinCmdData data) : UserJoinInfo(std::move(data)) {}

    int State = 0;  // 0 waiting, 1 playing, 2 done
    UserJoinCmdData UserJoinInfo;
};

}  // namespace Ulvane
