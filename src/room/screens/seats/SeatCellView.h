#pragma once
#include "platform/base/Lifetime.h"
#include "ui/Animator.h"
#include "ui/ImageHandle.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

class Package;

// What the seat cells of both seat bars share: avatar picture, name, the two microphone
// icons, the speaking pulse and a looping frame animation drawn by switching one element's
// background. The cell holds one count on each frame picture while it plays and gives them
// back when the frame is cleared or the cell destroyed; its tweens end with it. Main thread.
class SeatCellView : public View {
public:
    static constexpr unsigned PulseVolume = 30;  // the quietest report that pulses
    static constexpr double PulseSeconds = 1;

    ~SeatCellView() override;

    std::shared_ptr<Label> NameLabel;
    std::shared_ptr<View> EmptyView;
    std::shared_ptr<View> volumeView;  // the avatar picture, scaled by the pulse
    std::shared_ptr<ImageView> IconImageView;
    std::shared_ptr<ImageView> micophoneBmView;
    std::shared_ptr<ImageView> micophoneKmView;
    std::shared_ptr<View> BottomView;
    int userId = 0;  // the seat's user, for the bar's use

    // 1 shows the open icon, anything else the closed one; nothing without both icons.
    void ChangeMicophoneState(int state);
    // Hides both icons (empty seats, seats without a microphone).
    void ResetMicophoneState();
    // A pulse of the avatar for a volume of `PulseVolume` or more (0..255); `totalVolume` is unused.
    void UpdateVolumeEffect(unsigned volume, int totalVolume);

    // The avatar picture: a web address, or none for the empty look.
    void ShowIcon(const std::string& url);
    void ShowAddUser();  // the empty seat's picture
    // Shows the name bar: half-transparent black behind `name`, or transparent.
    void ShowNameBar(std::string name, bool dark);

    bool IsFramePlaying() const { return _imageAnimator != nullptr; }
    std::size_t FramePictureCount() const { return _imageslist.size(); }

    // Destroys the view and drops the frame and its pictures.
    void Destroy() override;

protected:
    SeatCellView(std::string_view layout, std::optional<std::string_view> word);
    // Looks up the elements both cells have.
    void FindCommonViews();

    // Appends the pictures at `locations` of `package`; false (keeping what loaded) when one
    // has no pixels, each of which is logged when `logFailures` is set.
    bool LoadFramePictures(const std::vector<std::string>& locations, Package& package, bool logFailures);
    // Loops the listed pictures on `surface`, `loopSeconds` a loop, until cleared.
    void StartFrameTween(const std::shared_ptr<ImageView>& surface, double loopSeconds);
    // Cancels the frame tween without completion and gives back every listed picture.
    void ClearFrameState();
    bool HasFramePictures() const { return !_imageslist.empty(); }

    // After a pulse started: `ChatSeatView` opens its microphone icon.
    virtual void OnPulse() {}
    bool IsShown(const std::shared_ptr<ImageView>& view) const;

    Platform::Lifetime _lifetime;  // tweens end with the cell

private:
    std::shared_ptr<IntAnimator> _imageAnimator;
    std::vector<ImageHandle> _imageslist;
};

// Shows or hides an element (display none), as the seat screens toggle their parts.
void SetShown(View* view, bool shown);

}  // namespace Ulvane
