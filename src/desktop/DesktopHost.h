#pragma once
#include "host/GetRoomInfoResult.h"

#include "foundation/HostRecords.h"
#include "foundation/Json.h"

#include "platform/base/Lifetime.h"
#include "platform/base/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// What the phone app would know when it opens the module.
struct DesktopHostSettings {
    GetEnviormentResult environment;
    GetAccountResult account;
    std::string scene = "Karaoke";          // the answer to get_scene_info
    std::optional<GetRoomInfoResult> room;  // the joined room; none in the garden and the avatar editor
    float dpi = 320;                        // with the screen's 320 dpi: 2 pixels a layout unit
    bool headset = false;
};

// What the host object does outside itself, each on the main thread.
struct DesktopHostHooks {
    std::function<void()> close;
    std::function<void(bool paused)> setPaused;
    // Settles a payment order with the payment provider's stand-in.
    std::function<Platform::Task<>(std::int64_t orderId)> pay;
    // Settles a mini-program payment of the product with that transaction id for the account.
    std::function<Platform::Task<>(std::string transactionId)> payProduct;
};

// The desktop's host app object: registered as the bridge object that the module looks up
// (`AndroidBridge::NativeBridgeClassName`), it answers all of the module's host actions, the
// asynchronous ones through the receiver as a phone app does. A payment leaves the app and
// comes back: the engine is paused, the order settled, the engine resumed, and then the answer
// goes out. Made on the main thread, which must also destroy it; "command" may come from any
// thread. Requests and answers are never logged, since they carry the token and orders.
class DesktopHost : public std::enable_shared_from_this<DesktopHost> {
public:
    // Makes the host object and registers it; the registration shares it until replaced.
    static std::shared_ptr<DesktopHost> Install(DesktopHostSettings settings, DesktopHostHooks hooks);
    DesktopHost(DesktopHostSettings settings, DesktopHostHooks hooks);

    // The bridge object's two methods. Unreadable request text and unknown paths answer code 1.
    std::string Command(const std::string& param);
    void AsyncCommand(const std::string& param, const std::string& id);

    // The paths asked so far, oldest first (for tests and the driver's logs). Any thread.
    std::vector<std::string> Actions() const;

private:
    using Action = std::function<Json(const Json& arguments)>;
    using AsyncAction = std::function<void(const Json& arguments, std::function<void(Json)> answer)>;

    void Register();
    void Record(const std::string& path);
    // Leaves and comes back on the main thread, then answers.
    // `settle` (may be empty) runs while away.
    void Pay(std::function<Platform::Task<>()> settle, std::function<void()> answer);
    Platform::Task<> PaymentTrip(std::function<Platform::Task<>()> settle, std::function<void()> answer);
    // Settles an order of the back end, when the order text names one.
    std::function<Platform::Task<>()> SettleOrder(std::optional<std::int64_t> orderId);
    // Settles a mini-program payment, when its page names the product.
    std::function<Platform::Task<>()> SettleProduct(std::string_view page);
    static void Answer(const std::string& id, int code, std::optional<Json> data, const std::string& message);

    DesktopHostSettings _settings;
    DesktopHostHooks _hooks;
    std::map<std::string, Action, std::less<>> _actions;
    std::map<std::string, AsyncAction, std::less<>> _asyncActions;
    mutable std::mutex _mutex;
    std::vector<std::string> _asked;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
