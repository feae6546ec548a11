#pragma once
#include "ui/ImageHandle.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

class Image;
class Package;

// The frames of an animation from an asset package, loaded through the memory cache. The list
// holds one count per frame, the one its load handed out, and gives each back once when it is
// cleared or destroyed, so frames that other lists or the cache still hold stay intact. Main
// thread only.
class ImageFrameList {
public:
    ImageFrameList() = default;
    ImageFrameList(std::span<const std::string> locations, Package* package = nullptr);
    // The locations "<word>_1" to "<word>_<count>" ("GUI_1" … "GUI_16").
    static ImageFrameList Numbered(std::string_view word, int count, Package* package = nullptr);

    std::size_t Count() const { return _frames.size(); }
    const std::shared_ptr<Image>& operator[](std::size_t index) const { return _frames.at(index).Get(); }
    void Clear() { _frames.clear(); }

private:
    std::vector<ImageHandle> _frames;
};

}  // namespace Ulvane
