/*
 * Applies for membership of a family: the family id and the applicant's note go out as the body,
 * and the answer tells the outcome with a text to show.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>
#include <utility>

namespace Ulvane {

struct FamilyUserJoinRequestBody {
    int family_id = 0;
    std::string message;  // the applicant's note; may be empty
};
ULVANE_RECORD(FamilyUserJoinRequestBody, family_id, message)

struct FamilyJoinResponse {
    // False by default, so an answer that was never filled in does not read as a success.
    bool succeed = false;
    std::string message;  // for the user
};
ULVANE_RECORD(FamilyJoinResponse, succeed, message)

class JoinFamilyApplyRequest : public BaseKaraokeAccountRequest {
public:
    JoinFamilyApplyRequest(int familyId, std::string message)
        : BaseKaraokeAccountRequest(
              "karaoke/family/apply/join",
              {.body = FamilyUserJoinRequestBody{.family_id = familyId, .message = std::move(message)}}) {}
};

}  // namespace Ulvane
