#pragma once
#include <memory>

namespace Ulvane {

class Image;

// One reference count on an `Image`, given back when the handle goes. Every loading operation
// hands out its count in one of these, hit or miss, so that a caller who drops the result (a
// view whose row moved on, a cancelled task) still gives the count back exactly once. Copying
// adds a count; moving passes it on. Any thread, like the count itself.
class ImageHandle {
public:
    ImageHandle() = default;
    // Takes over a count that the caller already holds (a new image's first count).
    static ImageHandle Adopt(std::shared_ptr<Image> image);
    // Adds a count of its own; null gives an empty handle.
    static ImageHandle Retain(std::shared_ptr<Image> image);

    ImageHandle(const ImageHandle& other);
    ImageHandle& operator=(const ImageHandle& other);
    ImageHandle(ImageHandle&& other) noexcept;
    ImageHandle& operator=(ImageHandle&& other) noexcept;
    ~ImageHandle();

    // Gives the count back now.
    void Reset();

    const std::shared_ptr<Image>& Get() const { return _image; }
    Image* operator->() const { return _image.get(); }
    Image& operator*() const { return *_image; }
    explicit operator bool() const { return _image != nullptr; }

private:
    explicit ImageHandle(std::shared_ptr<Image> image) : _image(std::move(image)) {}
    std::shared_ptr<Image> _image;
};

}  // namespace Ulvane
