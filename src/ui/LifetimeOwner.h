#pragma once
#include "platform/base/Lifetime.h"

#include <concepts>

namespace Ulvane {

// An object that others may call back: it exposes the `Lifetime` its callbacks end with.
// Observables hold only that lifetime's token, so a screen is called back until its lifetime
// ends (its destruction, or a `Clear`) and never after. Screen controllers satisfy it.
template <typename T>
concept LifetimeOwner = requires(const T& owner) {
    { owner.GetLifetime() } -> std::convertible_to<const Platform::Lifetime&>;
};

}  // namespace Ulvane
