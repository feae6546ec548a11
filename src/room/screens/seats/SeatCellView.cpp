/*
 * Drives the parts the seat cells share by switching inline styles on elements looked up once from
 * the layout. An element the layout lacks stays null, and the methods that use it then do nothing.
 * A frame animation runs in a fixed order: the pictures are loaded into the cell's list, a tween
 * loops over them, and clearing cancels the tween before the list is emptied.
 */
#include "room/screens/seats/SeatCellView.h"

#include "platform/base/Log.h"
#include "ui/Image.h"
#include "ui/NoImageProvider.h"

namespace Ulvane {

void SetShown(View* view, bool shown) {
    if (view != nullptr) {
        view->Root().SetStyle({.display = shown ? Platform::Display::Flex : Platform::Display::None});
    }
}

SeatCellView::SeatCellView(std::string_view layout, std::optional<std::string_view> word) : View(layout, word) {}

SeatCellView::~SeatCellView() = default;

void SeatCellView::FindCommonViews() {
    NameLabel = FindViewByName<Label>("name_label");
    EmptyView = FindViewByName<View>("empty_view");
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    // The pulse scales the avatar element itself, so both names refer to one view.
    volumeView = IconImageView;
    micophoneBmView = FindViewByName<ImageView>("micophone_bm");
    micophoneKmView = FindViewByName<ImageView>("micophone_km");
    BottomView = FindViewByName<View>("BottomView");
}

bool SeatCellView::IsShown(const std::shared_ptr<ImageView>& view) const {
    if (!view) {
        return false;
    }
    // The cells toggle their icons inline, which the computed style learns only at the next update.
    if (const auto& display = view->Root().InlineStyle().display) {
        return *display != Platform::Display::None;
    }
    return view->Root().IsDisplayed();
}

void SeatCellView::ChangeMicophoneState(int state) {
    if (!micophoneBmView || !micophoneKmView) {
        return;
    }
    SetShown(micophoneKmView.get(), state == 1);
    SetShown(micophoneBmView.get(), state != 1);
}

// Differs from state 0 of `ChangeMicophoneState`, which shows the closed icon.
void SeatCellView::ResetMicophoneState() {
    if (!micophoneBmView || !micophoneKmView) {
        return;
    }
    SetShown(micophoneKmView.get(), false);
    SetShown(micophoneBmView.get(), false);
}

void SeatCellView::UpdateVolumeEffect(unsigned volume, int /*totalVolume*/) {
    if (volume < PulseVolume || !volumeView) {
        return;
    }
    // The callbacks capture the element and not the cell. The scale runs from 1.02 at t = 0.1 to
    // 1.2 at t = 1, and completion sets it back to 1.
    const auto element = volumeView->RootPointer();
    Animator::OfFloat(0.1F, 1,
                      [element](float t) { element->SetStyle({.scaleX = 1 + 0.2F * t, .scaleY = 1 + 0.2F * t}); })
        ->SetDuration(PulseSeconds)
        .OnComplete([element](Animator&) { element->SetStyle({.scaleX = 1.0F, .scaleY = 1.0F}); })
        .Start(_lifetime);
    OnPulse();
}

void SeatCellView::ShowIcon(const std::string& url) {
    if (IconImageView) {
        IconImageView->SetImage(url);
    }
}

void SeatCellView::ShowAddUser() {
    if (IconImageView) {
        IconImageView->SetImageProvider(std::make_shared<NoImageProvider>());
        IconImageView->Root().SetStyle({.backgroundImage = std::string("GUI_karaoke_add_user")});
    }
}

void SeatCellView::ShowNameBar(std::string name, bool dark) {
    if (NameLabel) {
        NameLabel->SetText(std::move(name));
    }
    if (BottomView) {
        BottomView->SetBackgroundColor(dark ? Platform::Color{0, 0, 0, 0.5F} : Platform::Color{0, 0, 0, 0});
    }
}

// Appends to the list, so callers clear it first. Loading goes on after a failure so that each
// missing picture can be logged; on false the caller decides whether to drop the partial set.
bool SeatCellView::LoadFramePictures(const std::vector<std::string>& locations, Package& package, bool logFailures) {
    bool complete = true;
    for (const auto& location : locations) {
        auto picture = Image::LoadFromAsset(location, &package);
        if (picture && picture->Pixels()) {
            _imageslist.push_back(std::move(picture));
            continue;
        }
        complete = false;
        if (logFailures) {
            Platform::Log::Warning("play imageframe error: no picture {}", location);
        }
    }
    return complete;
}

// Clear any running frame first: a new tween replaces the stored animator without cancelling the
// old one.
void SeatCellView::StartFrameTween(const std::shared_ptr<ImageView>& surface, double loopSeconds) {
    if (!surface || _imageslist.empty()) {
        return;
    }
    std::vector<std::shared_ptr<Image>> pictures;
    pictures.reserve(_imageslist.size());
    for (const auto& handle : _imageslist) {
        pictures.push_back(handle.Get());
    }
    const auto element = surface->RootPointer();
    // Taken before `pictures` is moved into the callback. With 12 pictures the tween runs over 0
    // to 11.
    const int last = static_cast<int>(pictures.size()) - 1;
    _imageAnimator = Animator::OfInt(0, last, [element, pictures = std::move(pictures)](int value) {
        const auto index = static_cast<std::size_t>(std::clamp(value, 0, static_cast<int>(pictures.size()) - 1));
        element->SetStyle({.backgroundImage = pictures[index]->Name()});
    });
    _imageAnimator->SetDuration(loopSeconds).SetLoops(-1).SetEase(Animator::EaseType::Linear).Start(_lifetime);
}

// The tween is cancelled first, so it no longer draws pictures whose counts are being given back.
void SeatCellView::ClearFrameState() {
    if (_imageAnimator) {
        _imageAnimator->Cancel();
        _imageAnimator.reset();
    }
    _imageslist.clear();
}

void SeatCellView::Destroy() {
    // The frame goes before the base class destroys the view its tween draws on.
    ClearFrameState();
    View::Destroy();
}

}  // namespace Ulvane
