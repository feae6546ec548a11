#pragma once

namespace Ulvane {

// The tabs of the gift sheet.
enum class GiftTabType { Send = 0, Receive = 1, Clothes = 2 };

}  // namespace Ulvane
