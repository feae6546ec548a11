/*
 * Follows asynchronous host commands from start to callback against a fake host. A NativeUtils
 * call is recorded as a request text with an id, the test answers by that id, and the typed result
 * reaches the callback when the main scheduler is run. The usual order is therefore start, Answer,
 * RunPending, and results are looked at after that. Bridge and the scheduler are singletons, so
 * the number of pending callbacks is compared with a value read earlier in the same test, not with
 * a fixed number.
 */
#include "host/Bridge.h"
#include "host/NativeAction.h"
#include "host/NativeUtils.h"

#include "host/FakeHost.h"
#include "platform/base/MainScheduler.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

class AsyncCommandTest : public Testing::FakeHostTest {
protected:
    using ShareAnswer = Result<ShareResult, NativeException>;

    // Starts a share and returns its request id.
    std::string Share(std::vector<ShareAnswer>& answers) {
        // The callback holds a reference to `answers`, so the caller's vector must outlive every
        // answer still to be delivered for this request.
        NativeUtils::Share(ShareData{.path = "p", .user_name = "u", .user_icon = "i", .desc = "d", .background = "b"},
                           [&answers](ShareAnswer result) { answers.push_back(std::move(result)); });
        // Relies on Share recording its command before it returns; another command started in
        // between would put the wrong id at the back.
        return asyncCommands.back().second;
    }
    static void RunPending() { Platform::MainScheduler::Instance().RunPending(); }
};

TEST_F(AsyncCommandTest, AnswerByIdReachesItsOwnCallbackOnceOnTheMainThread) {
    std::vector<ShareAnswer> first;
    std::vector<ShareAnswer> second;
    const auto firstId = Share(first);
    const auto secondId = Share(second);
    // The text is compared literally, so member order and the absence of spaces count too.
    EXPECT_EQ(asyncCommands[0].first, R"({"path":"/karaoke/unity/get_share_data","arguments":)"
                                      R"({"path":"p","user_name":"u","user_icon":"i","desc":"d","background":"b"}})");
    ASSERT_EQ(firstId.size(), 36U);
    // Dashes at 8, 13, 18 and 23 split the 36 characters into groups of 8-4-4-4-12, the textual
    // layout of a UUID: 32 lower-case hex digits plus 4 dashes.
    for (const std::size_t dash : {8U, 13U, 18U, 23U}) {
        EXPECT_EQ(firstId[dash], '-');
    }
    EXPECT_EQ(firstId.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_NE(firstId, secondId);

    // The later request is answered first, so matching by order of start would fail here; the
    // stray id must not disturb either request.
    Answer(secondId, R"({"code":0,"data":{"path":"/two.png"}})");
    Answer("no-such-id", R"({"code":0,"data":{"path":"/stray.png"}})");
    EXPECT_TRUE(second.empty());  // delivered on the main thread's next run, not inline
    RunPending();
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0].Value().path, "/two.png");
    EXPECT_TRUE(first.empty());

    Answer(firstId, R"({"code":0,"data":{"path":"/one.png"}})");
    // Both answers are sent before the queue runs, so the repeat must be dropped even while the
    // first is still undelivered.
    Answer(firstId, R"({"code":0,"data":{"path":"/again.png"}})");
    RunPending();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].Value().path, "/one.png");
}

TEST_F(AsyncCommandTest, FailedAnswersReachTheCallbackAsNativeExceptions) {
    struct Case {
        const char* result;
        int code;
        const char* message;
    };
    // A non-zero code wins even when data is present, as in the first row. Code 0 without usable
    // data, a missing code and unreadable text all give -1, with the answer's own message if it
    // has one and the default text otherwise.
    const Case cases[] = {
        {R"({"code":9,"data":{"path":"x"},"message":"cancelled"})", 9, "cancelled"},
        {R"({"code":0,"message":"no picture"})", -1, "no picture"},
        {R"({"data":{"path":"x"}})", -1, "NativeException was thrown without a message"},
        {R"({"code":0,"data":{}})", -1, "NativeException was thrown without a message"},
        {"not json", -1, "NativeException was thrown without a message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        std::vector<ShareAnswer> answers;
        // Share runs while the arguments are evaluated, so the request is registered before its
        // answer is sent.
        Answer(Share(answers), c.result);
        RunPending();
        ASSERT_EQ(answers.size(), 1U);
        ASSERT_FALSE(answers[0].IsSuccess());
        EXPECT_EQ(answers[0].Error()->Code(), c.code);
        EXPECT_EQ(answers[0].Error()->Message(), c.message);
    }
}

TEST_F(AsyncCommandTest, ThrowingCallbackIsCalledAgainWithItsFailure) {
    std::vector<ShareAnswer> answers;
    NativeUtils::Share({}, [&](ShareAnswer result) {
        // Copied, not moved, because `result` is still examined below.
        answers.push_back(result);
        if (result.IsSuccess()) {
            throw NativeException(5, "could not show it");
        }
    });
    Answer(asyncCommands.back().second, R"({"code":0,"data":{"path":"x"}})");
    RunPending();
    // Entry 0 is the success that made the callback throw; entry 1 is the failure built from that
    // exception, with its code 5 kept.
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[1].Error()->Code(), 5);

    // A foreign failure comes back as -1; a failure of that second call leaves the receiver,
    // which logs it.
    int calls = 0;
    NativeUtils::Share({}, [&](ShareAnswer result) {
        ++calls;
        if (result.IsSuccess()) {
            throw std::runtime_error("first");
        }
        EXPECT_EQ(result.Error()->Code(), -1);
        throw std::runtime_error("second");
    });
    // Announced ahead of RunPending, because the callback and its second failure run in there.
    Testing::ExpectErrorLog("runtime_error: second");
    const auto id = asyncCommands.back().second;
    Answer(id, R"({"code":0,"data":{"path":"x"}})");
    RunPending();
    EXPECT_EQ(calls, 2);
    Answer(id, R"({"code":0,"data":{"path":"x"}})");  // the answer was taken: nothing is called again
    RunPending();
    EXPECT_EQ(calls, 2);
}

TEST_F(AsyncCommandTest, DroppedAnswersReachNobodyAndFailingStartsReachTheCaller) {
    NativeUtils::AndroidWXPay(PaymentParam{.appid = "a",
                                           .partnerid = "p",
                                           .prepayid = "q",
                                           .package = "Sign=WXPay",
                                           .noncestr = "n",
                                           .timestamp = "1",
                                           .sign = "s"});
    // Read after the start, so the payment's own entry is included, and answering it must bring
    // the count to `before - 1`.
    const auto before = Bridge::Instance().PendingCallbacks();
    Answer(asyncCommands.back().second, R"({"code":9,"message":"cancelled"})");
    RunPending();
    EXPECT_EQ(Bridge::Instance().PendingCallbacks(), before - 1);

    asyncFailure = true;
    EXPECT_THROW(NativeUtils::EventPoint("open", {{"room", "1"}}), std::runtime_error);
    // One entry went with the payment's answer and the failed start added one: `before - 1 + 1`.
    EXPECT_EQ(Bridge::Instance().PendingCallbacks(), before);  // its entry stays
    EXPECT_EQ(asyncCommands.back().first,
              R"({"path":"/karaoke/unity/event_point","arguments":{"name":"open","attributes":{"room":"1"}}})");
}

TEST_F(AsyncCommandTest, UnreadableLateAnswerIsLoggedAsAnExceptionAndDeliversNothing) {
    Testing::ExpectErrorLog("ModelConvertExecption: ");
    // Goes straight to the receiver in place of Answer, to send a message whose id is a number and
    // which carries no result.
    Platform::HostObjects::SendToReceiver("NativeMessageReceiver", "Callback", R"({"id":1})");
    RunPending();
    const auto logged = Testing::LoggedSince(Platform::LogLevel::Exception);
    ASSERT_EQ(logged.size(), 1U);
    // Only the prefix is fixed; the rest of the text is printed if the check fails.
    EXPECT_TRUE(logged[0].starts_with("ModelConvertExecption: ")) << logged[0];
}

}  // namespace
}  // namespace Ulvane
