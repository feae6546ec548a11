#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace Ulvane {

// Base of the module's exceptions. `Message()` is the own message when it is not empty,
// else the message of `Cause`. An exception made without a message carries a text naming
// its type, so the fallback only applies to an explicitly empty message.
class BaseException : public std::exception {
public:
    static constexpr std::string_view DefaultErrorMessage = "数据请求中，请稍后再试";

    explicit BaseException(std::string message, std::exception_ptr inner = nullptr)
        : _message(std::move(message)), _inner(std::move(inner)) {}

    std::string Message() const;
    const char* what() const noexcept override;

    const std::exception_ptr& InnerException() const { return _inner; }
    const std::exception_ptr& Cause() const { return _cause; }
    void SetCause(std::exception_ptr cause) { _cause = std::move(cause); }

    // A text that names the type, for exceptions made without a message.
    static std::string WithoutMessage(std::string_view typeName);

private:
    std::string _message;
    std::exception_ptr _inner;
    std::exception_ptr _cause;
    mutable std::string _what;
};

// The message of any exception object, "" for one that is not a std::exception.
std::string MessageOf(const std::exception_ptr& error);

}  // namespace Ulvane
