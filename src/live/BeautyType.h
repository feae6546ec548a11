#pragma once
#include <string_view>

namespace Ulvane {

// The three kinds of beauty item; the names are part of the stored preference keys.
enum class BeautyType { Face = 1, Reshape = 2, Filter = 3 };

constexpr std::string_view BeautyTypeName(BeautyType type) {
    switch (type) {
        case BeautyType::Face:
            return "Face";
        case BeautyType::Reshape:
            return "Reshape";
        case BeautyType::Filter:
            return "Filter";
    }
    return "";
}

}  // namespace Ulvane
