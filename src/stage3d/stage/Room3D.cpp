/*
 * Wires the slot objects named in the template into three stage positions and passes models, cues
 * and outfits on to them. ReadFields has to run before OnCreate, because OnCreate builds the
 * positions from the slot refs. SetModel then chooses the mode, which decides where ToSingers
 * sends later cues and what GetStageCharacter returns. The camera and the other slots are looked
 * up when asked for.
 */
#include "stage3d/stage/Room3D.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TemplateFields.h"
#include "stage3d/stage/CameraAnim.h"
#include "stage3d/stage/IPlayerSlot.h"

namespace Ulvane {

using namespace Platform;

void Room3D::ReadFields(const TemplateFields& fields) {
    const auto slot = [&](const char* name) { return SlotRef(fields.Object(name)); };
    _singer = slot("singer");
    _giftSenderOppositeSex = slot("giftSenderOppositeSex");
    _giftSenderSameSex = slot("giftSenderSameSex");
    _leftSinger = slot("leftSinger");
    _leftGiftSenderOppositeSex = slot("leftGiftSenderOppositeSex");
    _leftGiftSenderSameSex = slot("leftGiftSenderSameSex");
    _rightSinger = slot("rightSinger");
    _rightGiftSenderOppositeSex = slot("rightGiftSenderOppositeSex");
    _rightGiftSenderSameSex = slot("rightGiftSenderSameSex");
    _clothesShow = slot("clothesShow");
    _self = slot("self");
    _seats.clear();
    // The template's order is kept, since GetSeat uses the place in this list as the seat index.
    // Clearing first makes a repeated read replace the seats instead of adding to them.
    for (auto* seat : fields.Objects("seats")) {
        _seats.emplace_back(seat);
    }
}

void Room3D::OnCreate() {
    _stageObject = SlotRef(Object().FindChild("stage"));
    MiddleStageChacracter = {_singer, _giftSenderOppositeSex, _giftSenderSameSex};
    LeftStageChacracter = {_leftSinger, _leftGiftSenderOppositeSex, _leftGiftSenderSameSex};
    RightStageChacracter = {_rightSinger, _rightGiftSenderOppositeSex, _rightGiftSenderSameSex};
}

std::optional<StageCharacter> Room3D::GetStageCharacter(StageCharacterType type) const {
    switch (Mode) {
        case Room3DSingerMode::Single:
            if (type == StageCharacterType::Singer) {
                return MiddleStageChacracter;
            }
            return std::nullopt;
        case Room3DSingerMode::Chorus:
            if (type == StageCharacterType::Singer) {
                return LeftStageChacracter;
            }
            if (type == StageCharacterType::Chorus) {
                return RightStageChacracter;
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// The presence of `chorusSinger` alone chooses the mode: a `chorusSingerId` without it still gives
// a solo. Both paths update all three positions, so a change between solo and chorus also reaches
// the ones the last song used.
void Room3D::SetModel(std::optional<Character3DData> singer, std::optional<Character3DData> chorusSinger, int singerId,
                      std::optional<int> chorusSingerId) {
    if (!chorusSinger) {
        Mode = Room3DSingerMode::Single;
        LeftStageChacracter.UpdateModel(std::nullopt, 0);
        RightStageChacracter.UpdateModel(std::nullopt, 0);
        MiddleStageChacracter.UpdateModel(std::move(singer), singerId);
        return;
    }
    Mode = Room3DSingerMode::Chorus;
    LeftStageChacracter.UpdateModel(std::move(singer), singerId);
    // Chorus data without an id is still staged, under id 0, which is also the id given to unused
    // positions.
    RightStageChacracter.UpdateModel(std::move(chorusSinger), chorusSingerId.value_or(0));
    MiddleStageChacracter.UpdateModel(std::nullopt, 0);
}

// A position without a singer slot is skipped, and the other one still gets the cue. The template
// can be defined here because it is private and used only by the cue methods below.
template <typename Cue>
void Room3D::ToSingers(Cue cue) {
    // Slots are looked up one after the other: a cue may change the stage.
    if (Mode == Room3DSingerMode::Single) {
        if (auto* singer = MiddleStageChacracter.SingerSlot()) {
            cue(*singer);
        }
        return;
    }
    if (auto* left = LeftStageChacracter.SingerSlot()) {
        cue(*left);
    }
    if (auto* right = RightStageChacracter.SingerSlot()) {
        cue(*right);
    }
}

void Room3D::Greeting() {
    ToSingers([](IPlayerSlot& slot) { slot.Greeting(); });
}

void Room3D::Sing() {
    ToSingers([](IPlayerSlot& slot) { slot.Sing(); });
}

void Room3D::SingIdle() {
    ToSingers([](IPlayerSlot& slot) { slot.SingIdle(); });
}

void Room3D::Farewell() {
    ToSingers([](IPlayerSlot& slot) { slot.Farewell(); });
}

void Room3D::ClearGiftModel() {
    ToSingers([](IPlayerSlot& slot) { slot.ClearGiftModel(); });
}

// Negative indices are refused before the cast, which would turn -1 into a huge unsigned number.
// With four seats, 0 to 3 pass and 4 gives nullptr.
IPlayerSlot* Room3D::GetSeat(int seatIndex) const {
    if (seatIndex < 0 || seatIndex >= SeatCount()) {
        return nullptr;
    }
    return FindPlayerSlot(_seats[static_cast<std::size_t>(seatIndex)].Get());
}

IPlayerSlot* Room3D::Self() const {
    return FindPlayerSlot(_self.Get());
}

IPlayerSlot* Room3D::ShowClothesController() const {
    return FindPlayerSlot(_clothesShow.Get());
}

CameraAnim* Room3D::StageCamera() const {
    auto* camera = Object().GetEngine().FindObject("stageCamera");
    return camera != nullptr ? camera->GetBehaviour<CameraAnim>() : nullptr;
}

// Without a stage camera `callback` is dropped uncalled, so a caller cannot count on it to finish
// its own work.
void Room3D::PlayCAnim(int giftid, int state, std::function<void(SceneObject&)> callback) {
    if (auto* camera = StageCamera()) {
        camera->PlayCAnim(giftid, state, std::move(callback));
    }
}

void Room3D::PlayClothesAnim(int state, const std::string& sex) {
    if (auto* stage = _stageObject.Get()) {
        stage->SetActive(state != 61);
    }
    if (auto* camera = StageCamera()) {
        camera->ClothesShowScene(state, sex);
    }
}

void Room3D::ShowSeatPlayer(int heigh) {
    for (const char* path : {"stagedown/seat3", "stagedown/seat5"}) {
        if (auto* seat = Object().FindChild(path)) {
            seat->SetActive(heigh == 1);
        }
    }
}

// Checks all three positions whatever the mode and does not stop at the first match, so a user
// found in two slots is changed in both.
void Room3D::SingerChangeClothes(int userId, const Character3DData& clothesdata) {
    for (const auto* position : {&MiddleStageChacracter, &LeftStageChacracter, &RightStageChacracter}) {
        if (auto* singer = position->SingerSlot(); singer != nullptr && singer->UserId() == userId) {
            singer->ChangeClothes(IPlayerSlot::Suit, clothesdata);
        }
    }
}

}  // namespace Ulvane
