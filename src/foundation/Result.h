#pragma once
#include "foundation/BaseException.h"

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace Ulvane {

// A value or the exception of type E (or a subclass) that producing it raised. Reading
// `Value()` rethrows the very error object. E must be constructible without arguments: a
// foreign failure is wrapped in a new E whose `Cause` is that failure.
template <typename T, typename E>
class Result {
public:
    Result(T value) : _value(std::move(value)) {}  // NOLINT: a value converts implicitly

    template <typename X>
        requires std::derived_from<X, E>
    Result(X error) : _error(std::make_exception_ptr(std::move(error))) {}  // NOLINT

    // The error of `error` if it is an E, otherwise a new E caused by it.
    static Result FromException(std::exception_ptr error) {
        Result result;
        try {
            std::rethrow_exception(error);
        } catch (const E&) {
            result._error = error;
        } catch (...) {
            E wrapper;
            wrapper.SetCause(error);
            result._error = std::make_exception_ptr(std::move(wrapper));
        }
        return result;
    }

    // Runs `function` now; its return value is the success, whatever it throws the failure.
    template <typename Function>
    static Result Run(Function&& function) {
        try {
            return Result(function());
        } catch (...) {
            return FromException(std::current_exception());
        }
    }

    const T& Value() const& {
        if (_error) {
            std::rethrow_exception(_error);
        }
        return *_value;
    }
    T&& Value() && {
        if (_error) {
            std::rethrow_exception(_error);
        }
        return std::move(*_value);
    }

    template <typename Function>
    auto Map(Function&& function) const -> Result<std::invoke_result_t<Function, const T&>, E> {
        using Mapped = Result<std::invoke_result_t<Function, const T&>, E>;
        if (_error) {
            return Mapped::FromException(_error);
        }
        return Mapped::Run([&] { return function(*_value); });
    }

    // For code that must branch without a throw (tests, logging).
    bool IsSuccess() const { return !_error; }
    const std::exception_ptr& Exception() const { return _error; }
    // The error as E, or null on success. Valid as long as this result.
    const E* Error() const {
        if (!_error) {
            return nullptr;
        }
        try {
            std::rethrow_exception(_error);
        } catch (const E& error) {
            return &error;
        }
    }

private:
    Result() = default;
    std::optional<T> _value;
    std::exception_ptr _error;
};

}  // namespace Ulvane
