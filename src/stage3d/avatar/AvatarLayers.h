#pragma once

namespace Ulvane {

// Render layers of avatars, so that cameras can pick them out.
struct AvatarLayers {
    static constexpr int Player = 8;  // "Player": avatars and their parts
    static constexpr int Rc = 9;      // "Rc": the entrance car's avatar
};

}  // namespace Ulvane
