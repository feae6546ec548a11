#pragma once
#include "foundation/BaseException.h"
#include "foundation/Displayable.h"

#include <memory>

namespace Ulvane {

class HttpRequest;

// Every failure of a call to the back end. `Request` is the call (null when made without one).
class NetworkException : public BaseException, public Displayable {
public:
    NetworkException() : BaseException(WithoutMessage("NetworkException")) {}
    NetworkException(std::shared_ptr<const HttpRequest> request, std::string message,
                     std::exception_ptr cause = nullptr)
        : BaseException(std::move(message), std::move(cause)), _request(std::move(request)) {}

    const std::shared_ptr<const HttpRequest>& Request() const { return _request; }
    std::string DisplayMessage() const override { return Message(); }

private:
    std::shared_ptr<const HttpRequest> _request;
};

// An HTTP status outside 200 to 299.
class NetworkHttpException : public NetworkException {
public:
    NetworkHttpException(int statusCode, std::shared_ptr<const HttpRequest> request, std::string message,
                         std::exception_ptr cause = nullptr)
        : NetworkException(std::move(request), std::move(message), std::move(cause)), _statusCode(statusCode) {}
    int StatusCode() const { return _statusCode; }

private:
    int _statusCode;
};

}  // namespace Ulvane
