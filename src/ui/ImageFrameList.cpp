/*
 * Loads frames in the order given, one handle per location; a location listed twice takes two
 * counts.
 */
#include "ui/ImageFrameList.h"

#include "ui/Image.h"

namespace Ulvane {

ImageFrameList::ImageFrameList(std::span<const std::string> locations, Package* package) {
    _frames.reserve(locations.size());
    for (const auto& location : locations) {
        _frames.push_back(Image::LoadFromAsset(location, package));
    }
}

ImageFrameList ImageFrameList::Numbered(std::string_view word, int count, Package* package) {
    std::vector<std::string> locations;
    // "GUI" with a count of 3 gives "GUI_1", "GUI_2" and "GUI_3"; 0 or less gives an empty list.
    for (int number = 1; number <= count; ++number) {
        locations.push_back(std::string(word) + "_" + std::to_string(number));
    }
    return ImageFrameList(locations, package);
}

}  // namespace Ulvane
