#pragma once

namespace Ulvane {

// The editor's two lists of parts: the head's (face to accessories) and the dress (suit).
enum class ModelCategoryType { Head = 0, Dress = 1 };

}  // namespace Ulvane
