#pragma once

namespace Ulvane {

// The signed-in user's relation to another user. Records carry it as a plain int; readers
// take any other value as NotFollowed.
enum class FollowState { NotFollowed = 0, Followed = 1, FollowedEachOther = 2 };

}  // namespace Ulvane
