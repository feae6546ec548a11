/*
 * Turns a caught exception into one line of text by rethrowing it and matching its type.
 */
#include "garden/screens/GardenErrorText.h"

#include "foundation/BaseException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Ulvane {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    // The demangled buffer comes from `malloc`, hence `free`; the returned string copies it first.
    // If demangling fails, the raw type name is used.
    return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace

std::string GardenErrorText::Of(const std::exception_ptr& error) {
    // Rethrowing a null pointer is undefined, so no error gives an empty text.
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const BaseException& exception) {
        return TypeName(typeid(exception)) + ": " + exception.Message();
    } catch (const std::exception& exception) {
        // `typeid` sees the thrown type: `std::runtime_error("x")` reads "std::runtime_error: x".
        return TypeName(typeid(exception)) + ": " + exception.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace Ulvane
