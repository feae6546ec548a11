#pragma once
#include "foundation/BaseComponent.h"
#include "foundation/HostRecords.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {

// What the foundation asks of the host app. The host bridge implements it and is the first
// service to be set up; the application installs it before start-up. Calls block until the
// host answers and throw its failure (a NativeException) unchanged.
class HostServices : public BaseComponent {
public:
    static HostServices& Instance();
    // Installs the implementation (not owned; it lives as long as the process).
    static void Install(HostServices* services);
    static bool IsInstalled();

    virtual GetEnviormentResult GetEnv() = 0;
    virtual GetAccountResult GetAccount() = 0;
    // The host's common request headers, in the host's order.
    virtual std::vector<std::pair<std::string, std::string>> GetCommonHeaders() = 0;
    virtual GetDpiResult GetDpi() = 0;
    virtual void ReportException(std::string name, std::string reason, std::string stackTrace, bool terminate) = 0;

    // Shows a back-end refusal to the user; the screen framework installs it. Any thread.
    using ToastHook = std::function<void(std::string message)>;
    static void SetBusinessErrorToast(ToastHook hook);
    static void ShowBusinessError(std::string message);
};

}  // namespace Ulvane
