#pragma once
#include "room/screens/seats/SeatCellView.h"

#include <string>

namespace Ulvane {

// One seat of the chat-mode seat layout (layout "layout_chatmode_seat_item"): also the
// diamonds the seat received and the CP frame of a pair, both drawn on "SvgaView". An avatar
// frame keeps playing until the cell is cleared; a pulse opens the microphone icon.
class ChatSeatView : public SeatCellView {
public:
    explicit ChatSeatView(bool isOwner);

    std::shared_ptr<ImageView> SvgaImageView;
    std::shared_ptr<ImageView> DiamondView;
    std::shared_ptr<Label> diamondCountLabel;
    const bool isOwner;  // the host seat
    int cpGrade = 0;     // the grade whose CP frame plays; 0 while none
    int userSex = 0;     // the partner's sex index of that frame

    // The avatar frame `frameName` of the activity catalogue; nothing new while a frame plays.
    void PlayImageFrame(const std::string& frameName);
    // The CP frame of grade `level` for the partner's sex index `sex`, replacing what plays. A
    // definition whose lists are too short for `sex`, whose speed is 0 or less or with fewer
    // than two frames shows none.
    void PlayImageFrame(int level, int sex);
    // Stops the frame, gives back its pictures, removes it and forgets the CP grade.
    void ClearImageFrame();
    // Replays the CP frame for `newgrade` when one plays for another grade; true when it did.
    bool UpdateCpGrade(int newgrade);
    void UpdateDiamondCount(int diamond);

protected:
    void OnPulse() override;
};

}  // namespace Ulvane
