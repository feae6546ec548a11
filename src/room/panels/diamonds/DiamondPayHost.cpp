/*
 * Forwards the purchase sheet's payment calls unchanged to `NativeUtils`. The adapter keeps no
 * state and catches nothing, so host exceptions reach the presenter or screen that made the call.
 */
#include "room/panels/diamonds/DiamondPayHost.h"

#include "host/NativeUtils.h"

namespace Ulvane {
namespace {

class NativeDiamondPayHost final : public DiamondPayHost {
public:
    bool IsInstallWX() override { return NativeUtils::IsInstallWX(); }
    void WXMiniProgramPay(const std::string& path, const std::string& userName) override {
        NativeUtils::WXMiniProgramPay(path, userName);
    }
    void AndroidWXPay(const PaymentParam& param) override { NativeUtils::AndroidWXPay(param); }
    void AndroidAlipay(const std::string& orderString) override { NativeUtils::AndroidAlipay(orderString); }
};

}  // namespace

// Each call makes a new object; with no state, they are interchangeable.
std::shared_ptr<DiamondPayHost> DiamondPayHost::Native() {
    return std::make_shared<NativeDiamondPayHost>();
}

}  // namespace Ulvane
