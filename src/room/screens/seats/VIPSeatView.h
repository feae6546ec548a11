#pragma once
#include "room/screens/seats/SeatCellView.h"

#include <string>

namespace Ulvane {

// One seat of the 3D room's seat bar (layout "layout_seat_vip_item"), or, made with `islive`,
// a seat of the live room ("layout_livebroadcast_player_item" of the live package, without
// microphone icons, pulse or frame). Playing a frame always replaces the one playing.
class VIPSeatView : public SeatCellView {
public:
    static constexpr int DefaultFps = 15;

    VIPSeatView();
    explicit VIPSeatView(bool islive);

    std::shared_ptr<Label> userNameLabel;  // the live form's name
    std::shared_ptr<ImageView> SvgaView;   // the CP picture of a pair's right partner
    std::shared_ptr<ImageView> CpGradeView;
    std::shared_ptr<ImageView> frameImageView;
    int fps = DefaultFps;

    // The animated avatar frame `frameName` of the activity catalogue, after clearing the one
    // playing. Unknown names, a count or speed of 0 or less, or a missing picture show none.
    void PlayImageFrame(const std::string& frameName);
    // Stops the frame, gives back its pictures and removes it from the frame element.
    void ClearImageFrameAni();
};

}  // namespace Ulvane
