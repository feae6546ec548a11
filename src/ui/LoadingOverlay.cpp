/*
 * Holds one replaceable maker of loading overlays in a function-local static, built on first use,
 * and calls a copy of it for each overlay.
 */
#include "ui/LoadingOverlay.h"

namespace Ulvane {
namespace {

LoadingOverlay::Factory& Installed() {
    static LoadingOverlay::Factory factory;
    return factory;
}

}  // namespace

void LoadingOverlay::SetFactory(Factory factory) {
    Installed() = std::move(factory);
}

std::shared_ptr<LoadingOverlay> LoadingOverlay::Make(const std::string& tip) {
    const auto factory = Installed();
    return factory ? factory(tip) : nullptr;
}

}  // namespace Ulvane
