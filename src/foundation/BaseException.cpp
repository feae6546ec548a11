/*
 * Finds the text to show for an exception, with Message and MessageOf calling each other along the
 * chain of causes until a message is not empty or the chain ends.
 */
#include "foundation/BaseException.h"

#include <fmt/format.h>

namespace Ulvane {

std::string BaseException::Message() const {
    if (!_message.empty()) {
        return _message;
    }
    return MessageOf(_cause);
}

const char* BaseException::what() const noexcept {
    try {
        // Kept in a member because the returned pointer must outlive this call; the next call to
        // what() overwrites it.
        _what = Message();
    } catch (...) {
        return "BaseException";
    }
    return _what.c_str();
}

std::string BaseException::WithoutMessage(std::string_view typeName) {
    return fmt::format("{} was thrown without a message", typeName);
}

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const BaseException& exception) {
        return exception.Message();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return {};
    }
}

}  // namespace Ulvane
