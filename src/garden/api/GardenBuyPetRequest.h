#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

// Also the pending purchase that the dog list keeps; there `price` is the listed price.
struct BuyPetRequestBody {
    int pet_id = 0;
    int type = 0;  // 1 a dog
    int garden_user_id = 0;
    int price = 0;
};
ULVANE_RECORD(BuyPetRequestBody, pet_id, type, garden_user_id, price)

// The back end charges its own price, so the body carries 0.
class GardenBuyPetRequest : public BaseApiAccountRequest {
public:
    GardenBuyPetRequest(int pet_id, int type, int garden_user_id)
        : BaseApiAccountRequest("ulvane/garden/buy/pet",
                                {.body = BuyPetRequestBody{
                                     .pet_id = pet_id, .type = type, .garden_user_id = garden_user_id, .price = 0}}) {}
};

}  // namespace Ulvane
