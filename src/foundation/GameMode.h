#pragma once

namespace Ulvane {

// The room's seat game: the meaning of `game_type` in room settings and descriptions.
enum class GameMode { None = 0, Light = 1, Answer = 2, Mark = 3, DrawLots = 4 };

}  // namespace Ulvane
