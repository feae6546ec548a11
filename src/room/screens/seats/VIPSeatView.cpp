/*
 * Builds the seat cell from one of two layouts and plays the avatar frame named in the activity
 * catalogue, using the base class to load and loop its pictures.
 */
#include "room/screens/seats/VIPSeatView.h"

#include "room/core/ActivityModel.h"
#include "room/screens/seats/SeatFramePackages.h"

#include <fmt/format.h>

namespace Ulvane {

VIPSeatView::VIPSeatView() : SeatCellView("layout_seat_vip_item", std::nullopt) {
    FindCommonViews();
    SvgaView = FindViewByName<ImageView>("SvgaView");
    CpGradeView = FindViewByName<ImageView>("CpGrade");
    frameImageView = FindViewByName<ImageView>("frame_image_view");
}

// Skips `FindCommonViews`, so the name label, microphone icons, pulse view and frame view stay
// null, and the calls that need them do nothing.
VIPSeatView::VIPSeatView(bool /*islive*/) : SeatCellView("layout_livebroadcast_player_item", "Live") {
    EmptyView = FindViewByName<View>("add_view");
    IconImageView = FindViewByName<ImageView>("icon_image_view");
    userNameLabel = FindViewByName<Label>("invite_label");
}

void VIPSeatView::PlayImageFrame(const std::string& frameName) {
    // Clearing comes first, so an unknown or broken frame name still removes the previous frame.
    ClearImageFrameAni();
    if (!frameImageView) {
        return;
    }
    const auto frame = ActivityModel::Instance()->GetFrameData(frameName);
    if (!frame) {
        return;
    }
    fps = frame->fps;
    // A catalogue entry without frames or speed would loop nothing or divide by zero.
    if (frame->framecount <= 0 || frame->fps <= 0) {
        return;
    }
    std::vector<std::string> locations;
    for (int i = 1; i <= frame->framecount; ++i) {
        locations.push_back(fmt::format("Activity_{}_{}", frame->name, i));
    }
    // All or nothing: one missing picture drops the whole frame.
    if (!LoadFramePictures(locations, SeatFramePackages::Activity(), true)) {
        ClearFrameState();
        return;
    }
    SetShown(frameImageView.get(), true);
    // 24 frames at 12 fps make a loop of 2 seconds.
    StartFrameTween(frameImageView, static_cast<double>(frame->framecount) / frame->fps);
}

void VIPSeatView::ClearImageFrameAni() {
    ClearFrameState();
    if (frameImageView) {
        frameImageView->Root().SetStyle({.backgroundImage = std::string()});
    }
}

}  // namespace Ulvane
