/*
 * Keeps two process-wide slots, the installed service and the toast hook, and routes the static
 * calls to them; a missing service is an error, a missing hook only a log line.
 */
#include "foundation/HostServices.h"

#include "platform/base/Log.h"

#include <stdexcept>

namespace Ulvane {
namespace {

HostServices* installed = nullptr;
HostServices::ToastHook toastHook;

}  // namespace

HostServices& HostServices::Instance() {
    if (installed == nullptr) {
        throw std::logic_error("no host services are installed");
    }
    return *installed;
}

void HostServices::Install(HostServices* services) {
    // Null is accepted and uninstalls, after which `Instance` throws.
    installed = services;
}

bool HostServices::IsInstalled() {
    return installed != nullptr;
}

void HostServices::SetBusinessErrorToast(ToastHook hook) {
    toastHook = std::move(hook);
}

void HostServices::ShowBusinessError(std::string message) {
    if (toastHook) {
        toastHook(std::move(message));
    } else {
        Platform::Log::Info("business error (no toast installed): {}", message);
    }
}

}  // namespace Ulvane
