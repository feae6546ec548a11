#pragma once
#include "foundation/BaseException.h"
#include "foundation/Displayable.h"
#include "foundation/DownloadRequest.h"

namespace Ulvane {

// A failed file download. `StatusCode` is the HTTP status when one of 300 or more arrived, else -1.
class DownloadException : public BaseException, public Displayable {
public:
    DownloadException() : BaseException(WithoutMessage("DownloadException")) {}
    DownloadException(DownloadRequest request, std::string message, std::exception_ptr cause = nullptr,
                      int statusCode = -1)
        : BaseException(std::move(message), std::move(cause)), _request(std::move(request)), _statusCode(statusCode) {}

    const DownloadRequest& Request() const { return _request; }
    int StatusCode() const { return _statusCode; }
    std::string DisplayMessage() const override { return Message(); }

private:
    DownloadRequest _request;
    int _statusCode = -1;
};

}  // namespace Ulvane
