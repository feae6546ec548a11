#pragma once
#include "ui/View.h"

#include <memory>
#include <string>

namespace Ulvane::Platform {
class Canvas;
}

namespace Ulvane {

class Image;

// The holder shown while a full-screen gift movie plays: a transparent layer that lets pointer
// input through, dimmed black at 85 % for a movie whose name ends in "_blackBg". Made with
// `std::make_shared`; main thread.
class SavgView : public View {
public:
    explicit SavgView(std::string assetName);
    // Takes the holder out of its layer if it is still there.
    ~SavgView() override;

    // The layers it goes into, chosen by the scene: the lyrics layer for the singer and the
    // chorus partner (`isreceiver`), else the movie layer; without a movie layer the root of
    // the window that was current when the holder was built.
    struct Layers {
        Platform::Element* lyrics = nullptr;
        Platform::Element* movie = nullptr;
    };
    void Show(bool isreceiver, const Layers& layers);
    // Takes the holder out of its layer, if it is still there, and destroys it.
    void Hide();

    // Shows a drawn movie frame in "svga_view", fitted inside it.
    void ShowFrame(const Platform::Canvas& frame);

    // The element that shows the movie's frames.
    Platform::Element& MovieElement() const { return *_svgaView; }

private:
    // The root of the window current at construction, held weakly: the window may close first.
    std::weak_ptr<Platform::Element> currentWindow;
    Platform::Element* _svgaView;
    std::shared_ptr<Image> _frame;  // keeps the shown picture alive
};

}  // namespace Ulvane
