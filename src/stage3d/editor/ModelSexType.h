#pragma once

namespace Ulvane {

enum class ModelSexType { Male = 0, Female = 1 };

}  // namespace Ulvane
