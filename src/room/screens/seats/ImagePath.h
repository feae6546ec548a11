#pragma once
#include "ui/Button.h"
#include "ui/ImageHandle.h"
#include "ui/ImageView.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace Ulvane {

// The share preview of the room's main screens (the element "layout_karaoke_share_view"): a
// screenshot on "top_image" and the share button, which the main screen wires. A tap beside
// the picture hides the preview, keeping its place in the layout; a tap on it does nothing.
// Main thread only.
class ImagePath : public View {
public:
    explicit ImagePath(std::shared_ptr<Platform::Element> root);
    ~ImagePath() override;

    std::shared_ptr<View> Container;
    std::shared_ptr<ImageView> TopImage;
    std::shared_ptr<Button> ShareButton;

    // Shows the picture in the file at `imagePath`. Throws std::runtime_error when the file
    // cannot be read or decoded; the picture shown before stays, the path is remembered.
    void SetImagePath(std::string imagePath);
    const std::string& GetImagePath() const { return _imagePath; }

    void Destroy() override;

private:
    std::string _imagePath;
    ImageHandle _picture;
    int _containerTap = 0;
    int _imageTap = 0;
};

}  // namespace Ulvane
