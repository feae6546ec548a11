#pragma once
#include "ui/ImageFrameList.h"
#include "ui/LoadingOverlay.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace Ulvane {

class Package;
template <typename T>
class AnimatorOf;

// The loading overlay of a screen (the layout "layout_loading_view" of the common package):
// the whole screen dimmed, the frames "GUI_1" to "GUI_16" looping under a tip text. The
// frames come through the image cache; the overlay holds the one count each load handed out
// and gives them back when it is hidden or destroyed. Main thread only; the loop needs the
// engine's tweens.
class LoadingView : public View, public LoadingOverlay {
public:
    static constexpr int FrameCount = 16;
    static constexpr double FramesPerSecond = 24;
    static constexpr float BackdropAlpha = 0.65F;

    // Installs the overlay as the maker of screens' loading overlays (`LoadingOverlay`); a
    // failure to make one is logged and the screen shows none.
    static void Install();

    // `package` is the common package when null. Throws `Platform::AssetException` when the
    // layout is missing; missing frames show nothing.
    explicit LoadingView(std::string assetbase = "加载中", Package* package = nullptr);
    ~LoadingView() override;

    View& OverlayView() override { return *this; }
    // Starts the endless loop of the frames: one pass takes FrameCount / FramesPerSecond seconds.
    void Show() override;
    // Stops the loop without completing it and destroys the overlay.
    void Hide() override;
    // Stops the loop, gives back the frames' counts and destroys the view.
    void Destroy() override;

    const ImageFrameList& Images() const { return _images; }
    bool IsAnimating() const;

private:
    void ShowFrame(int index);
    void StopAnimation();

    std::shared_ptr<Platform::Element> _image;
    std::shared_ptr<Platform::Element> _tipsLabel;
    ImageFrameList _images;
    std::shared_ptr<AnimatorOf<int>> _animator;
};

}  // namespace Ulvane
