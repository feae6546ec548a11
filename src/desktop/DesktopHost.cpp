/*
 * Answers the calls the module makes to its phone app, with settings fixed at sign-in and hooks
 * into the desktop program. `Install` registers two entry points: `Command` looks up an action and
 * returns its answer, while `AsyncCommand` returns at once and sends the answer later under the
 * caller's id. Both read their tables, which `Register` fills in the constructor. Payments take a
 * path of their own: `Pay` posts to the main thread, where `PaymentTrip` pauses the app, settles,
 * waits and resumes it.
 */
#include "desktop/DesktopHost.h"

#include "host/AndroidBridge.h"
#include "host/MockEnvelopes.h"
#include "host/NativeAction.h"
#include "host/NativeEnvelopes.h"
#include "host/NativeMessageReceiver.h"
#include "host/NativeRecords.h"

#include "foundation/Model.h"

#include "platform/base/Future.h"
#include "platform/base/HostObjects.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"

#include <fmt/format.h>

#include <sys/utsname.h>

#include <charconv>
#include <stdexcept>

namespace Ulvane {
namespace {

constexpr double kAwaySeconds = 0.5;  // how long a payment keeps the app in the background

template <Record T>
T Arguments(const Json& arguments) {
    return FromJsonObject<T>(arguments);
}

Json Empty() {
    return Json::Object();
}

// The number after `key` in an order text ("…&out_trade_no=5000000001&…"), or after the
// "wx" of a prepay id.
std::optional<std::int64_t> NumberAfter(std::string_view text, std::string_view key) {
    const auto at = text.find(key);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // Parsing stops at the first character that is not a digit, so "5000000001&x=1" gives
    // 5000000001. No number directly after the key, or one too large for 64 bits, gives no value.
    const auto digits = text.substr(at + key.size());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end == digits.data()) {
        return std::nullopt;
    }
    return value;
}

CommonHeaders DeviceHeaders(int user) {
    // Zeroed first, so that a failing `uname` leaves empty strings and not stray bytes.
    utsname system{};
    uname(&system);
    CommonHeaders headers;
    // The device id carries the user, so two accounts run on one machine appear as two devices,
    // "desktop-1" and "desktop-3".
    const std::pair<const char*, std::string> items[] = {
        {"App-Version", "4.3.0"},
        {"App-Channel", "desktop"},
        {"Device-Model", "Linux desktop"},
        {"Device-Hardware", system.machine},
        {"Device-Id", fmt::format("desktop-{}", user)},
        {"OS", "Linux"},
        {"OS-Version", system.release},
        {"IMEI", ""},
        {"MEID", ""},
        {"OAID", ""},
    };
    for (const auto& [name, value] : items) {
        headers.headers.push_back({.name = name, .value = value});
    }
    return headers;
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings, DesktopHostHooks hooks)
    : _settings(std::move(settings)), _hooks(std::move(hooks)) {
    Register();
}

// Each method holds a shared pointer to the host, which therefore lives until the class is
// unregistered, even if the caller drops the returned pointer.
std::shared_ptr<DesktopHost> DesktopHost::Install(DesktopHostSettings settings, DesktopHostHooks hooks) {
    auto host = std::make_shared<DesktopHost>(std::move(settings), std::move(hooks));
    Platform::HostObjects::Methods methods;
    methods.emplace("command",
                    [host](const std::vector<std::string>& arguments) { return host->Command(arguments.at(0)); });
    // Returns an empty string straight away; the real answer travels through `Answer`. A call with
    // fewer than two arguments throws from `at`.
    methods.emplace("asyncCommand", [host](const std::vector<std::string>& arguments) {
        host->AsyncCommand(arguments.at(0), arguments.at(1));
        return std::string();
    });
    Platform::HostObjects::RegisterStatic(std::string(AndroidBridge::NativeBridgeClassName),
                                          std::string(AndroidBridge::NativeBridgeInstanceName), std::move(methods));
    return host;
}

void DesktopHost::Register() {
    // The actions refer to the member `_settings` itself, not to a copy, and stay valid as long as
    // the host that owns them.
    const auto& settings = _settings;
    // Runs `action` on the main thread after the current call has returned. `weak_from_this` is
    // evaluated when an action is used, not here: during construction no shared pointer owns the
    // host yet, and the weak pointer would be empty for good. If the host has gone by then, the
    // action is dropped.
    const auto onMain = [this](std::function<void(DesktopHost&)> action) {
        Platform::MainScheduler::Instance().Post([weak = weak_from_this(), action = std::move(action)] {
            if (const auto host = weak.lock()) {
                action(*host);
            }
        });
    };

    // Posted, so the module gets its answer before the program starts to close.
    _actions.emplace(NativeAction::Close, [onMain](const Json&) {
        onMain([](DesktopHost& host) {
            if (host._hooks.close) {
                host._hooks.close();
            }
        });
        return Empty();
    });
    _actions.emplace(NativeAction::GetVersion,
                     [](const Json&) { return ToJsonObject(GetVersionResult{.version = 1}); });
    _actions.emplace(NativeAction::GetAccount, [&settings](const Json&) { return ToJsonObject(settings.account); });
    _actions.emplace(NativeAction::GetEnvironment,
                     [&settings](const Json&) { return ToJsonObject(settings.environment); });
    _actions.emplace(NativeAction::GetCommonHeaders,
                     [user = settings.account.id](const Json&) { return ToJsonObject(DeviceHeaders(user)); });
    _actions.emplace(NativeAction::GetSceneInfo,
                     [&settings](const Json&) { return ToJsonObject(GetSceneInfoResult{.scene = settings.scene}); });
    // The exception does not leave the host: `Command` turns it into an answer with code 1 and
    // this message.
    _actions.emplace(NativeAction::GetRoomInfo, [&settings](const Json&) {
        if (!settings.room) {
            throw std::runtime_error("no room was joined for this scene");
        }
        return ToJsonObject(*settings.room);
    });
    _actions.emplace(NativeAction::GetHeadsetStatus, [&settings](const Json&) {
        return ToJsonObject(GetHeadsetStatusData{.status = settings.headset});
    });
    // The payment provider's stand-in always takes payments.
    _actions.emplace(NativeAction::IsInstallWX,
                     [](const Json&) { return ToJsonObject(IsInstallWXResult{.install = true}); });
    _actions.emplace(NativeAction::GetDpi,
                     [&settings](const Json&) { return ToJsonObject(GetDpiResult{.dpi = settings.dpi}); });
    _actions.emplace(NativeAction::GetCpuCapability,
                     [](const Json&) { return ToJsonObject(GetCpuCapabilityResult{.type = 1}); });
    _actions.emplace(NativeAction::ReportException, [](const Json& arguments) {
        const auto report = Arguments<ReportExecptionData>(arguments);
        Platform::Log::Warning("desktop: the module reported {}{}: {}", report.name, report.terminate ? " (fatal)" : "",
                               report.reason);
        return Empty();
    });
    _actions.emplace(NativeAction::OpenLuckyBagRule, [](const Json& arguments) {
        Platform::Log::Info("desktop: the lucky bag rule {} would open in the browser",
                            Arguments<OpenLuckBagRuleData>(arguments).id);
        return Empty();
    });
    _actions.emplace(NativeAction::SharePrivateRoom, [](const Json& arguments) {
        Platform::Log::Info("desktop: shared to WeChat: {}", Arguments<SharePrivateRoomData>(arguments).text);
        return Empty();
    });
    _actions.emplace(NativeAction::BuyVip, [](const Json&) {
        Platform::Log::Info("desktop: the membership page would open");
        return Empty();
    });
    _actions.emplace(NativeAction::GetGardenInfo, [&settings](const Json&) {
        // The user's own garden.
        return ToJsonObject(GetGardenInfoResult{.user_id = settings.account.id, .owner_user_id = settings.account.id});
    });
    _actions.emplace(NativeAction::GetKaraokeRecordUploadDir, [&settings](const Json&) {
        return ToJsonObject(
            GetKaraokeRecordUploadDirResult{.dir = fmt::format("karaoke/record/{}", settings.account.id)});
    });
    // A synchronous action: its empty answer is returned before the trip starts, so `Pay` gets no
    // callback. The other three payment actions answer only once the app is back.
    _actions.emplace(NativeAction::AndroidAlipay, [this](const Json& arguments) {
        // The app goes to the payment provider after this call returns.
        Pay(SettleOrder(NumberAfter(Arguments<AAlipayData>(arguments).param, "out_trade_no=")), nullptr);
        return Empty();
    });

    // Wraps an action that has no result of its own. The answer follows the action, so if the
    // action throws, the caller gets only the error that `AsyncCommand` sends.
    const auto answered = [](std::function<void(const Json&)> action) {
        return [action = std::move(action)](const Json& arguments, const std::function<void(Json)>& answer) {
            action(arguments);
            answer(Empty());
        };
    };
    // The order arrives as a mini program page, so the product is read from the page's query and
    // not from an order number.
    _asyncActions.emplace(NativeAction::IOSWXPay, [this](const Json& arguments, std::function<void(Json)> answer) {
        Pay(SettleProduct(Arguments<IWXPayData>(arguments).path), [answer = std::move(answer)] { answer(Empty()); });
    });
    _asyncActions.emplace(NativeAction::WXMiniProgramPay, [this](const Json& arguments,
                                                                 std::function<void(Json)> answer) {
        Pay(SettleProduct(Arguments<IWXPayData>(arguments).path), [answer = std::move(answer)] { answer(Empty()); });
    });
    // The prepay id carries the order number after its "wx": "wx5000000001" settles order
    // 5000000001.
    _asyncActions.emplace(NativeAction::AndroidWXPay, [this](const Json& arguments, std::function<void(Json)> answer) {
        const auto order = Arguments<PaymentParam>(arguments);
        Pay(SettleOrder(NumberAfter(order.prepayid, "wx")), [answer = std::move(answer)] { answer(Empty()); });
    });
    _asyncActions.emplace(NativeAction::GetShareData,
                          [](const Json& arguments, const std::function<void(Json)>& answer) {
                              const auto share = Arguments<ShareData>(arguments);
                              Platform::Log::Info("desktop: shared {} ({})", share.path, share.desc);
                              // Hands the picture's own path back as the result; nothing is drawn
                              // or copied.
                              answer(ToJsonObject(ShareResult{.path = share.background}));
                          });
    _asyncActions.emplace(NativeAction::ShareImagePath, answered([](const Json& arguments) {
                              Platform::Log::Info("desktop: shared the picture {}",
                                                  Arguments<ShareResult>(arguments).path);
                          }));
    _asyncActions.emplace(NativeAction::EventPoint, answered([](const Json& arguments) {
                              Platform::Log::Debug("desktop: event point {}",
                                                   Arguments<EventPointData>(arguments).name);
                          }));
}

// Takes the lock because `Actions` may read the list while a call is being noted.
void DesktopHost::Record(const std::string& path) {
    std::lock_guard lock(_mutex);
    _asked.push_back(path);
}

// Returns a copy made under the lock, so the caller can go through it while more calls arrive.
std::vector<std::string> DesktopHost::Actions() const {
    std::lock_guard lock(_mutex);
    return _asked;
}

// A malformed request, an unknown action or an action that throws becomes an answer with code 1
// and the message, so the module can treat each of them as an ordinary failure.
std::string DesktopHost::Command(const std::string& param) {
    MockActionResult answer;
    try {
        const auto request = FromJsonString<MockActionParam>(param);
        // Noted before the lookup, so the list also shows actions that the host does not have.
        Record(request.path);
        const auto found = _actions.find(request.path);
        if (found == _actions.end()) {
            throw std::runtime_error(fmt::format("the desktop host has no action {}", request.path));
        }
        // Missing and null arguments both become an empty object, so an action can parse them in
        // the same way as real ones.
        const auto arguments = request.arguments && !request.arguments->IsNull() ? *request.arguments : Json::Object();
        answer = {.code = 0, .data = found->second(arguments), .message = ""};
    } catch (...) {
        answer = {.code = 1, .data = std::nullopt, .message = MessageOf(std::current_exception())};
    }
    return ToJsonString(answer);
}

// Looks only in the table of asynchronous actions; a name known to `Command` alone is answered
// with an error here.
void DesktopHost::AsyncCommand(const std::string& param, const std::string& id) {
    try {
        const auto request = FromJsonString<MockActionParam>(param);
        Record(request.path);
        const auto found = _asyncActions.find(request.path);
        if (found == _asyncActions.end()) {
            throw std::runtime_error(fmt::format("the desktop host has no asynchronous action {}", request.path));
        }
        const auto arguments = request.arguments && !request.arguments->IsNull() ? *request.arguments : Json::Object();
        // The callback keeps just the id, not the host, so an action may hold on to it and answer
        // much later.
        found->second(arguments, [id](Json data) { Answer(id, 0, std::move(data), ""); });
    } catch (...) {
        // Failures go back under the same id as a success would, so the caller is not left
        // waiting.
        Answer(id, 1, std::nullopt, MessageOf(std::current_exception()));
    }
}

// The result is encoded twice: it becomes a JSON string, which is then a field of the callback's
// JSON. The receiver has to parse the outer object for the id and then the inner text for code,
// data and message.
void DesktopHost::Answer(const std::string& id, int code, std::optional<Json> data, const std::string& message) {
    const MockActionResult result{.code = code, .data = std::move(data), .message = message};
    const NativeCallbackData callback{.id = id, .result = ToJsonString(result)};
    Platform::HostObjects::SendToReceiver(NativeMessageReceiver::ObjectName, NativeMessageReceiver::CallbackMethod,
                                          ToJsonString(callback));
}

// Prepares the payment without making it; the returned function does that once the app is paused.
// Without an order number or a hook it returns null, and the trip goes ahead with nothing settled.
std::function<Platform::Task<>()> DesktopHost::SettleOrder(std::optional<std::int64_t> orderId) {
    if (!orderId || !_hooks.pay) {
        return nullptr;
    }
    Platform::Log::Info("desktop: paying order {}", *orderId);
    return [pay = _hooks.pay, id = *orderId] { return pay(id); };
}

std::function<Platform::Task<>()> DesktopHost::SettleProduct(std::string_view page) {
    constexpr std::string_view key = "transaction_id=";
    const auto at = page.find(key);
    if (at == std::string_view::npos || !_hooks.payProduct) {
        return nullptr;
    }
    auto product = std::string(page.substr(at + key.size()));
    // Cuts the value at the next parameter: "transaction_id=abc&x=1" leaves "abc". Without an "&"
    // `find` returns `npos`, and the whole rest is kept.
    product = product.substr(0, product.find('&'));
    Platform::Log::Info("desktop: paying for {} in the mini program", product);
    return [pay = _hooks.payProduct, product = std::move(product)] { return pay(product); };
}

// Posted so that the module's call returns before the app is paused. The task belongs to the
// host's `_lifetime`; if the host has gone before the post runs, neither the trip nor the answer
// happens. The lambda is `mutable` because it moves both functions out of its captures.
void DesktopHost::Pay(std::function<Platform::Task<>()> settle, std::function<void()> answer) {
    Platform::MainScheduler::Instance().Post(
        [weak = weak_from_this(), settle = std::move(settle), answer = std::move(answer)]() mutable {
            if (const auto host = weak.lock()) {
                host->_lifetime.Start(host->PaymentTrip(std::move(settle), std::move(answer)));
            }
        });
}

// Both functions are taken by value, so they live in the coroutine's frame across the waits.
Platform::Task<> DesktopHost::PaymentTrip(std::function<Platform::Task<>()> settle, std::function<void()> answer) {
    Platform::Log::Info("desktop: leaving for the payment");
    if (_hooks.setPaused) {
        _hooks.setPaused(true);
    }
    if (settle) {
        co_await settle();
    }
    // Comes on top of the settling: a payment that takes 2 s keeps the app away for 2.5 s, and one
    // with nothing to settle still for half a second.
    co_await Platform::Delay(kAwaySeconds);
    if (_hooks.setPaused) {
        _hooks.setPaused(false);
    }
    Platform::Log::Info("desktop: back from the payment");
    // Last, so that the module is running again when it learns the outcome.
    if (answer) {
        answer();
    }
}

}  // namespace Ulvane
