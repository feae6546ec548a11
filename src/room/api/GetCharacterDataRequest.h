/*
 * Sends a request with neither body nor queries, so the account it goes out under tells the back
 * end whose outfit to answer with.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Character3DData.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// The signed-in user's own outfit.
struct CharacterData {
    Character3DData model;
    std::string icon;
};
ULVANE_RECORD(CharacterData, model, icon)

class GetCharacterDataRequest : public BaseKaraokeRequireAccountRequest {
public:
    GetCharacterDataRequest() : BaseKaraokeRequireAccountRequest("karaoke/user/character") {}
};

}  // namespace Ulvane
