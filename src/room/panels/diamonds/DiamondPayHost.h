#pragma once
#include "host/NativeRecords.h"

#include <memory>
#include <string>

namespace Ulvane {

// The host app's payment actions that the purchase sheet hands its orders to. Main thread.
class DiamondPayHost {
public:
    virtual ~DiamondPayHost() = default;
    // Throws `NativeException` when the host cannot tell.
    virtual bool IsInstallWX() = 0;
    virtual void WXMiniProgramPay(const std::string& path, const std::string& userName) = 0;
    virtual void AndroidWXPay(const PaymentParam& param) = 0;
    // Throws `NativeException` when the host refuses the order.
    virtual void AndroidAlipay(const std::string& orderString) = 0;

    // The host bridge's actions.
    static std::shared_ptr<DiamondPayHost> Native();
};

}  // namespace Ulvane
