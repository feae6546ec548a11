#pragma once
#include "platform/toolkit/PointerEvent.h"
#include "ui/ViewOf.h"

#include <array>
#include <functional>
#include <memory>

namespace Ulvane {

// A volume track ("container") with its filled part ("bar"), set by dragging along it. A press
// starts a drag, which the filled part follows; a release reports the ratio of the filled part
// to the track, and a cancel or leaving the track puts the filled part back where the press was
// and reports. Pointer events outside a drag, or of another pointer, do nothing, so a pointer
// that only passes over the track changes nothing. Main thread.
class VolumeBar : public ViewOf<> {
public:
    explicit VolumeBar(std::shared_ptr<Platform::Element> root);

    std::shared_ptr<View> Container;
    std::shared_ptr<View> Bar;

    // Told the ratio 0..1 at the end of each drag.
    void SetVolumeChangeAction(std::function<void(float)> action) { _volumeChangeAction = std::move(action); }
    // The filled part at `volume` (0..1) of the track.
    void SetVolume(float volume);
    bool IsDragging() const { return _dragging; }

    void OnPointerDown(Platform::PointerEvent& event);
    void OnPointerMove(Platform::PointerEvent& event);
    void OnPointerUp(Platform::PointerEvent& event);
    void OnPointerCancel(Platform::PointerEvent& event);
    void OnPointerOut(Platform::PointerEvent& event);

private:
    bool IsDragPointer(const Platform::PointerEvent& event) const { return _dragging && event.pointerId == _pointerId; }
    void SetBarWidth(float x);
    void EndDrag();
    void Report();

    std::array<float, 3> _downPosition{};
    std::function<void(float)> _volumeChangeAction;
    bool _dragging = false;
    int _pointerId = 0;
};

}  // namespace Ulvane
