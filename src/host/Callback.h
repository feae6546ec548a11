#pragma once
#include "host/NativeException.h"

#include "foundation/Result.h"

#include <functional>
#include <string>
#include <type_traits>

namespace Ulvane {

// The answer of an asynchronous host action. `Callback<T>` takes the typed result;
// `Callback<>` takes the raw answer text, as the bridge keeps it until the host answers.
template <typename T = void>
using Callback = std::conditional_t<std::is_void_v<T>, std::function<void(std::string result)>,
                                    std::function<void(Result<T, NativeException> result)>>;

// The answer of an asynchronous host-message handler: its result as JSON text.
using StringResultCallback = Callback<std::string>;

}  // namespace Ulvane
