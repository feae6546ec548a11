/*
 * Builds a dimmed overlay from a layout and loops its image through numbered frames with an
 * endless integer animator. `Install` registers it as the overlay maker and turns a failed
 * construction into null. `Hide` and `Destroy` both stop the animator first, and destroying also
 * empties the frame list, after which `Show` does nothing.
 */
#include "ui/LoadingView.h"

#include "foundation/AssetsManager.h"
#include "ui/Animator.h"
#include "ui/Image.h"
#include "ui/UlvaneColor.h"

#include "platform/base/Log.h"

namespace Ulvane {
namespace {

std::shared_ptr<Platform::Element> Named(Platform::Element& root, std::string_view name) {
    if (auto* element = root.FindByName(name)) {
        return element->shared_from_this();
    }
    Platform::Log::Error("LoadingView: the layout has no \"{}\"", name);
    return nullptr;
}

}  // namespace

void LoadingView::Install() {
    LoadingOverlay::SetFactory([](const std::string& tip) -> std::shared_ptr<LoadingOverlay> {
        try {
            return std::make_shared<LoadingView>(tip);
        } catch (const std::exception& error) {
            Platform::Log::Error("LoadingView: cannot show the loading overlay: {}", error.what());
            return nullptr;
        }
    });
}

LoadingView::LoadingView(std::string assetbase, Package* package) : View(LoadAsset("layout_loading_view", "Common")) {
    SetAbsolutePosition();
    auto color = UlvaneColor::Black;
    color.a = BackdropAlpha;
    Root().SetStyle(
        {.justifyContent = Platform::Justify::Center, .alignItems = Platform::Align::Center, .backgroundColor = color});
    _image = Named(Root(), "image");
    _tipsLabel = Named(Root(), "tips");
    if (_tipsLabel) {
        _tipsLabel->SetText(std::move(assetbase));
    }
    _images = ImageFrameList::Numbered(DefaultAssetCollector, FrameCount,
                                       package != nullptr ? package : &AssetsManager::Instance().CommonPackage());
}

LoadingView::~LoadingView() {
    StopAnimation();
}

void LoadingView::Show() {
    const int count = static_cast<int>(_images.Count());
    if (count == 0 || _animator) {
        return;
    }
    // The view owns the animator, so a strong capture would keep both alive for good.
    const std::weak_ptr<View> weak = weak_from_this();
    _animator = Animator::OfInt(0, count - 1, [weak](int index) {
        if (const auto view = std::static_pointer_cast<LoadingView>(weak.lock())) {
            view->ShowFrame(index);
        }
    });
    // The time follows the frames present: 16 frames take 16 / 24, about 0.67 seconds a pass, and
    // 12 would take 0.5.
    _animator->SetDuration(count / FramesPerSecond).SetLoops(-1);
    _animator->Start();
}

void LoadingView::ShowFrame(int index) {
    if (_image && index >= 0 && static_cast<std::size_t>(index) < _images.Count()) {
        _image->SetStyle({.backgroundImage = _images[static_cast<std::size_t>(index)]->Name()});
    }
}

bool LoadingView::IsAnimating() const {
    return _animator && _animator->IsPlaying();
}

// Moving the pointer out empties the member before the cancel, so the second call that `Hide`
// makes through `Destroy` does nothing, and `Show` sees no running loop.
void LoadingView::StopAnimation() {
    if (const auto animator = std::move(_animator)) {
        animator->Cancel();
    }
}

void LoadingView::Hide() {
    StopAnimation();
    Destroy();
}

void LoadingView::Destroy() {
    StopAnimation();
    _images.Clear();
    View::Destroy();
}

}  // namespace Ulvane
