#pragma once
#include "foundation/NetworkException.h"
#include "foundation/ResponseData.h"

namespace Ulvane {

// The back end refused the call: an envelope status outside 200 to 299. Making one shows
// `meta.msg` to the user as a short toast, once; nothing else toasts it again.
class NetworkBusinessException : public NetworkException {
public:
    NetworkBusinessException();
    NetworkBusinessException(ResponseData responseData, std::shared_ptr<const HttpRequest> request);

    const ResponseData& GetResponseData() const { return _responseData; }

private:
    ResponseData _responseData;
};

}  // namespace Ulvane
