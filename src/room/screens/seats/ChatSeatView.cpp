/*
 * Plays picture sequences over a chat seat and shows its diamonds and microphone icon. Avatar
 * frames and CP frames share one surface and the base class's picture and tween state: an avatar
 * frame reuses pictures already loaded, while a CP frame clears them first. A non-zero cpGrade
 * marks a CP frame, and UpdateCpGrade relies on it.
 */
#include "room/screens/seats/ChatSeatView.h"

#include "room/core/ActivityModel.h"
#include "room/screens/seats/FrameData.h"
#include "room/screens/seats/SeatFramePackages.h"

#include <fmt/format.h>

namespace Ulvane {

ChatSeatView::ChatSeatView(bool owner) : SeatCellView("layout_chatmode_seat_item", std::nullopt), isOwner(owner) {
    FindCommonViews();
    SvgaImageView = FindViewByName<ImageView>("SvgaView");
    DiamondView = FindViewByName<ImageView>("DiamondView");
    diamondCountLabel = FindViewByName<Label>("diamond_count_label");
}

void ChatSeatView::PlayImageFrame(const std::string& frameName) {
    const auto frame = ActivityModel::Instance()->GetFrameData(frameName);
    if (!frame || !SvgaImageView || frame->framecount <= 0 || frame->fps <= 0) {
        return;
    }
    if (!HasFramePictures()) {
        std::vector<std::string> locations;
        for (int i = 1; i <= frame->framecount; ++i) {
            locations.push_back(fmt::format("Activity_{}_{}", frame->name, i));
        }
        if (!LoadFramePictures(locations, SeatFramePackages::Activity(), true)) {
            ClearFrameState();
            return;
        }
    }
    // The tween needs the full set, so nothing starts while fewer pictures than framecount are
    // there.
    if (FramePictureCount() < static_cast<std::size_t>(frame->framecount)) {
        return;
    }
    SvgaImageView->Root().SetStyle({.scaleX = 1.3F, .scaleY = 1.3F});
    if (IsFramePlaying()) {
        return;
    }
    // The cast keeps the fraction: 15 pictures at 10 per second last 1.5 seconds, where integer
    // division would give 1.
    StartFrameTween(SvgaImageView, static_cast<double>(frame->framecount) / frame->fps);
}

void ChatSeatView::PlayImageFrame(int level, int sex) {
    const auto definition = FrameData::Instance()->GetFrameData(level);
    if (!definition || !SvgaImageView) {
        return;
    }
    // An unknown grade has returned above and leaves the current frame alone. From here on the old
    // frame goes, even if the checks below then reject the new one.
    if (IsFramePlaying() || HasFramePictures()) {
        ClearImageFrame();
    }
    const auto at = static_cast<std::size_t>(sex);
    // The index must fit both lists, as they come from the catalogue and may differ in length.
    if (sex < 0 || at >= definition->frames.size() || at >= definition->fps.size()) {
        return;
    }
    const int frames = definition->frames[at];
    const int fps = definition->fps[at];
    if (frames < 2 || fps <= 0) {
        return;
    }
    cpGrade = level;
    userSex = sex;
    std::vector<std::string> locations;
    // Names run from 1 to frames - 1: with frames 10 the last one ends in _9. A count below 2
    // would name no picture, hence the check above.
    for (int k = 1; k < frames; ++k) {
        locations.push_back(fmt::format("Svga_{}{}_{}", definition->name, sex, k));
    }
    LoadFramePictures(locations, SeatFramePackages::Svga(), false);
    if (!HasFramePictures()) {
        // Takes back the grade set above, so that UpdateCpGrade does not try to replace a frame
        // that never started.
        cpGrade = 0;
        return;
    }
    // The catalogue gives percent: 120 becomes a factor of about 1.2.
    const float scale = static_cast<float>(definition->scale) * 0.01F;
    SvgaImageView->Root().SetStyle({.scaleX = scale, .scaleY = scale});
    StartFrameTween(SvgaImageView, static_cast<double>(frames) / fps);
}

void ChatSeatView::ClearImageFrame() {
    if (SvgaImageView) {
        SvgaImageView->Root().SetStyle({.backgroundImage = std::string()});
    }
    ClearFrameState();
    cpGrade = 0;
}

bool ChatSeatView::UpdateCpGrade(int newgrade) {
    // Grade 0 on either side means there is nothing to replace or nothing to replace it with;
    // removing a frame is left to ClearImageFrame.
    if (cpGrade == 0 || newgrade == 0 || newgrade == cpGrade) {
        return false;
    }
    ClearImageFrame();
    // userSex still holds the partner's index, because ClearImageFrame resets only the grade.
    PlayImageFrame(newgrade, userSex);
    return true;
}

void ChatSeatView::UpdateDiamondCount(int diamond) {
    SetShown(DiamondView.get(), true);
    if (diamondCountLabel) {
        diamondCountLabel->SetText(std::to_string(diamond));
    }
}

void ChatSeatView::OnPulse() {
    // Pulses can repeat, so the state is changed only while the icon is hidden.
    if (!IsShown(micophoneKmView)) {
        ChangeMicophoneState(1);
    }
}

}  // namespace Ulvane
