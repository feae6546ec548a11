#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// Apart from the room's record of the same name, which the avatar editor does not share.
namespace AvatarEditor {

// A saved outfit with its icon: the editor's answer on opening and the body it saves.
struct CharacterData {
    Character3DData model;
    std::string icon;  // when saving, the object key under which the icon was uploaded
};
ULVANE_RECORD(CharacterData, model, icon)

}  // namespace AvatarEditor

// The signed-in user's outfit, for the avatar editor to start from. Answer:
// AvatarEditor::CharacterData.
class GetDefaultCharacterDataRequest : public BaseKaraokeRequireAccountRequest {
public:
    GetDefaultCharacterDataRequest() : BaseKaraokeRequireAccountRequest("karaoke/user/default/character") {}
};

}  // namespace Ulvane
