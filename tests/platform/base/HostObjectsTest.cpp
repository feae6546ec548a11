/*
 * Registers named methods as host objects and calls them in the two ways HostObjects offers. A
 * static object is found by class and member and called directly, with a result; a receiver is
 * called by name from another thread, and the call waits in MainScheduler until RunPending. The
 * registry outlives a single test, so TearDown removes the names used here.
 */
#include "platform/base/HostObjects.h"
#include "platform/base/MainScheduler.h"

#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <thread>

namespace Ulvane::Platform {
namespace {

class HostObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { MainScheduler::Instance().Reset(); }
    void TearDown() override {
        HostObjects::UnregisterClass("test.Activity");
        HostObjects::UnregisterReceiver("Receiver");
    }
};

TEST_F(HostObjectsTest, StaticObjectsAreFoundByClassAndMemberAndMissingNamesAreNamed) {
    HostObjects::Methods methods;
    methods.emplace("echo", [](const std::vector<std::string>& arguments) { return arguments.at(0) + "!"; });
    HostObjects::RegisterStatic("test.Activity", "bridge", std::move(methods));
    const auto object = HostObjects::FindStatic("test.Activity", "bridge");
    EXPECT_EQ(object.Call("echo", {"hi"}), "hi!");

    // Returns the text of the HostObjects::Error that the action throws, or "no error", so a
    // missing exception shows up as a plain mismatch of texts. Other exceptions pass through.
    const auto failure = [](auto&& action) {
        try {
            action();
        } catch (const HostObjects::Error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(failure([] { HostObjects::FindStatic("test.Other", "bridge"); }),
              "no host class 'test.Other' is registered");
    // The class exists here and the member does not, which must read differently from an unknown
    // class.
    EXPECT_EQ(failure([] { HostObjects::FindStatic("test.Activity", "other"); }),
              "host class 'test.Activity' has no static member 'other'");
    EXPECT_EQ(failure([&] { object.Call("shout", {}); }), "host object 'test.Activity.bridge' has no method 'shout'");

    // A found object keeps its methods when the host replaces the registration.
    HostObjects::RegisterStatic("test.Activity", "bridge", {});
    EXPECT_EQ(object.Call("echo", {"still"}), "still!");
}

TEST_F(HostObjectsTest, ReceiverCallsFromAnyThreadRunOnTheMainThreadInOrder) {
    std::vector<std::string> received;
    bool onMain = true;
    HostObjects::Methods methods;
    methods.emplace("Take", [&](const std::vector<std::string>& arguments) {
        onMain = onMain && MainScheduler::Instance().IsMainThread();
        // Recorded before the throw below, so "bad" is in the list although its call fails.
        received.push_back(arguments.at(0));
        if (arguments.at(0) == "bad") {
            throw std::runtime_error("cannot take it");
        }
        return std::string();
    });
    HostObjects::RegisterReceiver("Receiver", std::move(methods));
    // The thread has ended before anything is checked, so the still empty list shows that the
    // calls were queued and did not run on the thread that sent them.
    std::thread([] {
        HostObjects::SendToReceiver("Receiver", "Take", "one");
        HostObjects::SendToReceiver("Receiver", "Take", "bad");
        HostObjects::SendToReceiver("Receiver", "Take", "two");
    }).join();
    EXPECT_TRUE(received.empty());
    // Announces the error before the run that logs it.
    Testing::ExpectErrorLog("runtime_error: cannot take it");
    MainScheduler::Instance().RunPending();
    // "two" comes after the failing call, so one exception must not stop the rest of the queue.
    EXPECT_EQ(received, (std::vector<std::string>{"one", "bad", "two"}));
    // A failing method is logged as the exception it is, type and all, for the crash reporter.
    EXPECT_EQ(Testing::LoggedSince(LogLevel::Exception), (std::vector<std::string>{"runtime_error: cannot take it"}));
    EXPECT_TRUE(onMain);

    // An unknown receiver or method is reported to the sender at once and leaves nothing in the
    // queue.
    EXPECT_THROW(HostObjects::SendToReceiver("Nobody", "Take", ""), HostObjects::Error);
    EXPECT_THROW(HostObjects::SendToReceiver("Receiver", "Give", ""), HostObjects::Error);
    EXPECT_EQ(MainScheduler::Instance().PendingActions(), 0U);
}

}  // namespace
}  // namespace Ulvane::Platform
