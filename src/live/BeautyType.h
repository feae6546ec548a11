#pragma once
#include <string_view>

namespace Ulvane {

// The three kinds of beauty item; the names are part of the stored preference keys.
enum class BeautyType { Face = 1, Reshape = 2, Filter = 3 };

// The extension's item numbers, which the catalogue's `type` carries: beauty items,
// reshape items and filter kinds.
enum class FACE_ENUM {
    HTBeautySkinWhitening = 0,
    HTBeautyClearSmoothing = 1,
    HTBeautySkinRosiness = 2,
    HTBeautyImageSharpness = 3,
    HTBeautyImageBrightness = 4,
    HTBeautyDarkCircleLessening = 5,
    HTBeautyNasolabialLessening = 6,
};
enum class TYPE_ENUM {
    HTReshapeChinTrimming = 0,
    HTReshapeForeheadTrimming = 1,
    HTReshapePhiltrumTrimming = 2,
    HTReshapeEyeEnlarging = 10,
    HTReshapeEyeRounding = 11,
    HTReshapeEyeSpaceTrimming = 12,
    HTReshapeEyeCornerTrimming = 13,
    HTReshapeEyeCornerEnlarging = 14,
    HTReshapeCheekThinning = 20,
    HTReshapeCheekVShaping = 21,
    HTReshapeCheekNarrowing = 22,
    HTReshapeCheekboneThinning = 23,
    HTReshapeJawboneThinning = 24,
    HTReshapeTempleEnlarging = 25,
    HTReshapeHeadLessening = 26,
    HTReshapeFaceLessening = 27,
    HTReshapeCheekShortening = 28,
    HTReshapeNoseEnlarging = 30,
    HTReshapeNoseThinning = 31,
    HTReshapeNoseApexLessening = 32,
    HTReshapeNoseRootEnlarging = 33,
    HTReshapeMouthTrimming = 40,
    HTReshapeMouthSmiling = 41,
};
enum class FILTER_ENUM { HTFilterBeauty = 0, HTFilterEffect = 1, HTFilterFunny = 2 };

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
