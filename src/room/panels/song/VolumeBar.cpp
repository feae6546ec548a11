/*
 * Turns pointer events on the track into a width for the filled part and, when a drag ends, into
 * one ratio. OnPointerDown claims a pointer and captures it; moves, releases and cancels count
 * only when they carry that pointer's id. Both endings run through EndDrag to Report, which reads
 * the laid-out widths back. SetVolume sets the same width from outside, in percent rather than
 * pixels.
 */
#include "room/panels/song/VolumeBar.h"

#include <algorithm>

namespace Ulvane {

using Platform::PointerEventType;

VolumeBar::VolumeBar(std::shared_ptr<Platform::Element> root) : ViewOf(std::move(root)) {
    Container = FindViewByName<View>("container");
    Bar = FindViewByName<View>("bar");
    auto& track = Container->Root();
    track.AddListener(PointerEventType::Down, [this](Platform::PointerEvent& event) { OnPointerDown(event); });
    track.AddListener(PointerEventType::Move, [this](Platform::PointerEvent& event) {
        // A captured pointer goes on sending moves after it leaves the track, so the box is tested
        // here. With a width of 200, localX 200 still drags and 201 ends the drag.
        const auto& box = Container->Root().LayoutRect();
        if (event.localX < 0 || event.localY < 0 || event.localX > box.width || event.localY > box.height) {
            OnPointerOut(event);
        } else {
            OnPointerMove(event);
        }
    });
    track.AddListener(PointerEventType::Up, [this](Platform::PointerEvent& event) { OnPointerUp(event); });
    track.AddListener(PointerEventType::Cancel, [this](Platform::PointerEvent& event) { OnPointerCancel(event); });
}

void VolumeBar::SetVolume(float volume) {
    Bar->Root().SetStyle({.width = Platform::Length::Percent(volume * 100)});
}

void VolumeBar::SetBarWidth(float x) {
    Bar->Root().SetStyle({.width = Platform::Length::Px(std::max(0.0F, x))});
}

void VolumeBar::OnPointerDown(Platform::PointerEvent& event) {
    if (_dragging) {
        return;  // a second finger while one drags
    }
    _dragging = true;
    _pointerId = event.pointerId;
    _downPosition = {event.localX, event.localY, 0};
    SetBarWidth(event.localX);
    event.Capture();
}

void VolumeBar::OnPointerMove(Platform::PointerEvent& event) {
    if (IsDragPointer(event)) {
        SetBarWidth(event.localX);
    }
}

void VolumeBar::OnPointerUp(Platform::PointerEvent& event) {
    if (!IsDragPointer(event)) {
        return;
    }
    SetBarWidth(event.localX);
    EndDrag();
}

void VolumeBar::OnPointerCancel(Platform::PointerEvent& event) {
    if (!IsDragPointer(event)) {
        return;
    }
    SetBarWidth(_downPosition[0]);
    EndDrag();
}

void VolumeBar::OnPointerOut(Platform::PointerEvent& event) {
    OnPointerCancel(event);
}

void VolumeBar::EndDrag() {
    // Cleared before Report, so an action that asks IsDragging() gets false.
    _dragging = false;
    Report();
}

// The widths of the last layout, as the drag last showed them.
void VolumeBar::Report() {
    if (!_volumeChangeAction) {
        return;
    }
    const float track = Container->Root().LayoutRect().width;
    const float filled = Bar->Root().LayoutRect().width;
    // A filled part of 50 on a track of 200 gives 0.25; a track without width gives 0 instead of a
    // division by zero.
    const float ratio = track > 0 ? std::clamp(filled / track, 0.0F, 1.0F) : 0.0F;
    // The copy keeps the running function alive if the action replaces itself through
    // SetVolumeChangeAction.
    const auto action = _volumeChangeAction;
    action(ratio);
}

}  // namespace Ulvane
