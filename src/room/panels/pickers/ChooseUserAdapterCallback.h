/*
 * Declares the calls a row adapter makes on the page that shows it, so the two meet through this
 * interface alone. `IsChattingUser` and `IsAdmin` return an answer the row can use; the other
 * calls start an action and return nothing.
 */
#pragma once
#include "room/api/RoomUserListRequest.h"

#include <string>

namespace Ulvane {

// A forward declaration is enough, since the adapter is passed by reference only.
class ChooseUserAdapter;

// What a row of the room-user picker asks of its screen.
class ChooseUserAdapterCallback {
public:
    virtual ~ChooseUserAdapterCallback() = default;
    virtual void InviteUser(ChooseUserAdapter& adapter, const RoomUserItem& item) = 0;
    virtual void FollowUser(ChooseUserAdapter& adapter, int pos, int userId) = 0;
    virtual bool IsChattingUser(ChooseUserAdapter& adapter, int pos, int userId) = 0;
    virtual bool IsAdmin(ChooseUserAdapter& adapter) = 0;
    virtual void StopChat(ChooseUserAdapter& adapter, int pos, int userId) = 0;
    virtual void ChorusInvite(ChooseUserAdapter& adapter, const RoomUserItem& item) = 0;
    virtual void RemoveUser(ChooseUserAdapter& adapter, int pos, int userId, const std::string& userName) = 0;
};

}  // namespace Ulvane
