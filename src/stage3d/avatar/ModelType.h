#pragma once

namespace Ulvane {

// The outfit part a change addresses; also the editor's part-type buttons in this order.
enum class ModelType { Face = 0, Hair = 1, Eyebrow = 2, Beard = 3, Accessories = 4, Suit = 5 };

}  // namespace Ulvane
