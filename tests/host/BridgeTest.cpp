/*
 * Exercises synchronous host calls through Bridge, along with its setup, its transport and its use
 * from other threads. A test sets `answer` to a function that returns the host's JSON or throws,
 * calls NativeUtils, then checks the recorded request, the returned value or the exception. An
 * answer ends in one of three ways: a value, a NativeException when the host reports failure, or a
 * ModelConvertExecption when the text can't be read as the expected type. Bridge is a singleton,
 * so unloading it or replacing its transport changes state that every later call through it uses.
 */
#include "host/Bridge.h"
#include "host/FakeBridge.h"
#include "host/NativeAction.h"
#include "host/NativeUtils.h"
#include "host/SyncNativeMessageHandler.h"

#include "foundation/ModelConvertExecption.h"
#include "host/FakeHost.h"
#include "platform/base/MainScheduler.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <thread>

namespace Ulvane {
namespace {

using Testing::FakeHostTest;

void RunPending() {
    Platform::MainScheduler::Instance().RunPending();
}

class BridgeTest : public FakeHostTest {};

TEST_F(BridgeTest, RequestsCarryThePathAndArgumentsOrNull) {
    answer = [](const std::string&) { return std::string(R"({"code":0,"data":{"version":7}})"); };
    EXPECT_EQ(NativeUtils::GetVersion(), 7);
    // Calls without a result still need a readable answer; an empty data object is enough for
    // them.
    answer = [](const std::string&) { return std::string(R"({"code":0,"data":{}})"); };
    NativeUtils::OpenLuckBagRule(12);
    NativeUtils::ReportException("E", "why", "", true);
    ASSERT_EQ(commands.size(), 3U);
    // A call without arguments sends a literal null, neither an empty object nor a missing member.
    EXPECT_EQ(commands[0], R"({"path":"/karaoke/unity/get_version","arguments":null})");
    EXPECT_EQ(commands[1], R"({"path":"/karaoke/unity/open_lucky_bag_rule","arguments":{"id":12}})");
    // The empty stack trace is still sent as a member, not left out.
    EXPECT_EQ(commands[2], R"({"path":"/karaoke/unity/report_exception","arguments":)"
                           R"({"name":"E","reason":"why","stackTrace":"","terminate":true}})");
}

TEST_F(BridgeTest, AnswersBecomeValuesHostFailuresOrConversionErrors) {
    struct Case {
        const char* answer;
        std::optional<int> version;     // a value
        std::optional<int> nativeCode;  // else a NativeException with this code and `message`
        const char* message;            // else a conversion error
    };
    // Unknown members are ignored, and a non-zero code wins over data that is present. With code
    // 0, missing or null data is a host failure with -1, but an empty data object is a conversion
    // error. A missing code is a conversion error as well, unlike in asynchronous answers, where
    // it arrives as a NativeException with -1.
    const Case cases[] = {
        {R"({"code":0,"data":{"version":7},"extra":1})", 7, {}, ""},
        {R"({"code":3,"data":{"version":7},"message":"busy"})", {}, 3, "busy"},
        {R"({"code":0,"message":"nothing"})", {}, -1, "nothing"},
        {R"({"code":0,"data":null})", {}, -1, ""},
        {R"({"data":{"version":7}})", {}, {}, ""},
        {R"({"code":0,"data":{}})", {}, {}, ""},
        {"", {}, {}, ""},
        {"null", {}, {}, ""},
        {"{\"code\":", {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        answer = [&](const std::string&) { return std::string(c.answer); };
        try {
            const int version = NativeUtils::GetVersion();
            // Each branch checks that its own outcome was the expected one, so a value returned
            // for a failing row is caught here.
            ASSERT_TRUE(c.version);
            EXPECT_EQ(version, *c.version);
        } catch (const NativeException& error) {
            ASSERT_TRUE(c.nativeCode);
            EXPECT_EQ(error.Code(), *c.nativeCode);
            EXPECT_EQ(error.Message(), c.message);
        } catch (const ModelConvertExecption&) {
            // A conversion error is expected just where the row names neither a version nor a
            // code.
            EXPECT_FALSE(c.version || c.nativeCode);
        }
    }
}

TEST_F(BridgeTest, HostFailureOfTheCallReachesTheCaller) {
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    answer = [](const std::string&) -> std::string { throw std::runtime_error("host object gone"); };
    // The host's exception passes through with its own type; it is not turned into a
    // NativeException.
    EXPECT_THROW(NativeUtils::Close(), std::runtime_error);
}

TEST_F(BridgeTest, SetupFailsClearlyWithoutAHostObject) {
    Platform::HostObjects::UnregisterClass(AndroidBridge::NativeBridgeClassName);
    // Unloading after the class is gone makes Setup start afresh with nothing to find.
    Bridge::Instance().Unload();
    try {
        Bridge::Instance().Setup();
        FAIL();
    } catch (const Platform::HostObjects::Error& error) {
        // The error must name the missing class, so that the log tells which host object was not
        // registered.
        EXPECT_NE(std::string(error.what()).find(AndroidBridge::NativeBridgeClassName), std::string::npos);
    }
    // A failed Setup must not leave the bridge marked as ready.
    EXPECT_FALSE(Bridge::Instance().HasSetup());
}

TEST_F(BridgeTest, PlaceholderTransportFailsSyncAndNeverAnswersAsync) {
    Bridge::Instance().SetTransport(std::make_shared<FakeBridge>());
    // The placeholder's synchronous answer can't be converted, so even a call without a result
    // fails.
    EXPECT_THROW(NativeUtils::Close(), ModelConvertExecption);
    int calls = 0;
    NativeUtils::Share({}, [&](Result<ShareResult, NativeException>) { ++calls; });
    RunPending();
    EXPECT_EQ(calls, 0);
}

TEST_F(BridgeTest, AccountAnswerErrorsNeverQuoteTheToken) {
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.secret-part.signature";
    // The first text breaks off inside the token and the second is complete JSON, so conversion is
    // made to fail both on broken syntax and on content.
    for (const std::string& text : {R"({"code":0,"data":{"id":1,"token":")" + token,
                                    R"({"code":0,"data":{"id":1,"token":")" + token + R"(","user_name":"a"}})"}) {
        answer = [&](const std::string&) { return text; };
        try {
            NativeUtils::GetAccount();
            FAIL();
        } catch (const ModelConvertExecption& error) {
            // Looks for a piece from the middle of the token, so quoting just part of it would
            // fail too.
            EXPECT_EQ(error.Message().find("secret"), std::string::npos) << error.Message();
        }
    }
}

TEST_F(BridgeTest, CommonHeadersKeepTheHostsOrderAndDuplicates) {
    answer = [](const std::string&) {
        return std::string(
            R"({"code":0,"data":{"headers":[{"name":"B","value":"1"},{"name":"A","value":""},{"name":"B","value":"2"}]}})");
    };
    // A list of pairs, since a map would lose the second "B" and the order; the empty value of "A"
    // is kept as well.
    const std::vector<std::pair<std::string, std::string>> expected{{"B", "1"}, {"A", ""}, {"B", "2"}};
    EXPECT_EQ(Bridge::Instance().GetCommonHeaders(), expected);
    answer = [](const std::string&) { return std::string(R"({"code":0,"data":{}})"); };
    // A missing header list is an error, not an empty list.
    EXPECT_THROW(Bridge::Instance().GetCommonHeaders(), ModelConvertExecption);
}

TEST_F(BridgeTest, SyncCallsWorkFromOtherThreadsAttachedToTheHost) {
    std::atomic<int> attached = 0;
    std::atomic<int> detached = 0;
    Platform::HostObjects::SetThreadHooks([&] { ++attached; }, [&] { ++detached; });
    answer = [](const std::string&) { return std::string(R"({"code":0,"data":{"dpi":2.5}})"); };
    EXPECT_EQ(NativeUtils::GetDpi().dpi, 2.5F);
    EXPECT_EQ(attached, 0);  // the main thread is attached already
    float dpi = 0;
    // join() makes the read of `dpi` below well ordered and ensures the thread has ended before
    // `detached` is checked.
    std::thread([&] { dpi = NativeUtils::GetDpi().dpi; }).join();
    EXPECT_EQ(dpi, 2.5F);
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(detached, 1);
    // The hooks refer to this test's local counters, so they must be cleared before those go out
    // of scope.
    Platform::HostObjects::SetThreadHooks(nullptr, nullptr);
}

}  // namespace
}  // namespace Ulvane
