#pragma once
#include "foundation/BaseRequest.h"
#include "room/api/GetDefaultCharacterDataRequest.h"

#include <utility>

namespace Ulvane {

// Stores the signed-in user's outfit with the key of its uploaded icon. Answer: EmptyModel.
class UpdateCharacterDataRequest : public BaseKaraokeRequireAccountRequest {
public:
    explicit UpdateCharacterDataRequest(AvatarEditor::CharacterData data)
        : BaseKaraokeRequireAccountRequest("karaoke/user/character/update", {.body = std::move(data)}) {}
};

}  // namespace Ulvane
