#include "foundation/NetworkBusinessException.h"

#include "foundation/HostServices.h"

namespace Ulvane {

NetworkBusinessException::NetworkBusinessException() : _responseData{.meta = {.status = 404}} {}

NetworkBusinessException::NetworkBusinessException(ResponseData responseData,
                                                   std::shared_ptr<const HttpRequest> request)
    : NetworkException(std::move(request), responseData.meta.msg.value_or("")), _responseData(std::move(responseData)) {
    HostServices::ShowBusinessError(Message());
}

}  // namespace Ulvane
