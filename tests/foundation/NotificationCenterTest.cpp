/*
 * Checks whom the center calls for a post, in what order, and what happens when observers vanish,
 * throw or change the registrations during delivery. Recorders and actions write into one log
 * shared through the fixture, so a single vector shows the order across them. A test registers by
 * raw pointer, posts by name and compares the whole log, clearing it where earlier entries would
 * mix with the next post's.
 */
#include "foundation/NotificationCenter.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

// Records each delivery as "label:name" and runs an optional step inside it.
class Recorder : public NotificationObserver {
public:
    Recorder(std::string label, std::vector<std::string>& log) : _label(std::move(label)), _log(log) {}
    // Empty unless a test sets it. Calling an empty std::function throws, hence the check before
    // the call.
    std::function<void(const Notification&)> during;

    void OnNotification(const Notification& notification) override {
        _log.push_back(_label + ":" + notification.Name);
        if (during) {
            during(notification);
        }
    }

private:
    std::string _label;
    std::vector<std::string>& _log;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> log;
};

// Registrations count per call and per name: adding `a` twice for Song gives two deliveries, while
// one removal for Song takes both and leaves its Owner entry in place.
TEST_F(NotificationCenterTest, DuplicatesAreCalledTwiceAndRemovedTogether) {
    Recorder a("a", log), b("b", log);
    center.AddObserver(&a, "Song");
    center.AddObserver(&a, "Song");
    center.AddObserver(&b, "Song");
    center.AddObserver(&a, "Owner");
    center.Post("Song");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Song", "a:Song", "b:Song"}));

    log.clear();
    center.RemoveObserver(&a, "Song");
    center.Post("Song");
    center.Post("Owner");
    center.Post("Nobody");
    EXPECT_EQ(log, (std::vector<std::string>{"b:Song", "a:Owner"}));

    log.clear();
    center.RemoveObserver(&b);
    center.Post("Song");
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, DestroyedObserversAreSkippedAndDroppedAtTheNextPost) {
    Recorder kept("kept", log);
    auto gone = std::make_unique<Recorder>("gone", log);
    center.AddObserver(gone.get(), "Song");
    center.AddObserver(&kept, "Song");
    gone.reset();
    // Destruction alone leaves the entry in the list. The post finds it dead, skips it and drops
    // it, so the count goes from 2 to 1.
    EXPECT_EQ(center.ObserverCount("Song"), 2u);
    center.Post("Song");
    EXPECT_EQ(log, (std::vector<std::string>{"kept:Song"}));
    EXPECT_EQ(center.ObserverCount("Song"), 1u);
}

TEST_F(NotificationCenterTest, EveryObserverSeesTheSamePayloadObject) {
    const auto payload = std::make_shared<int>(5);
    std::vector<const void*> seen;
    Recorder a("a", log), b("b", log);
    a.during = b.during = [&](const Notification& n) {
        const auto* data = n.Data<std::shared_ptr<int>>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->get(), payload.get());
        // The type must match exactly: the payload is a shared_ptr, so asking for the int it
        // points to gives null.
        EXPECT_EQ(n.Data<int>(), nullptr);
        // This is the address of the shared_ptr inside the notification, not of the int. Equal
        // entries therefore rule out a copy per observer, which comparing the int's address could
        // not.
        seen.push_back(data);
    };
    center.AddObserver(&a, "Song");
    center.AddObserver(&b, "Song");
    center.Post("Song", payload);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(NotificationCenterTest, AThrowingObserverIsLoggedAndTheNextStillReceives) {
    // Announced before the post, because the failure is logged while Post runs.
    Testing::ExpectErrorLog("an observer failed: broken");
    Recorder bad("bad", log), good("good", log);
    bad.during = [](const Notification&) { throw std::runtime_error("broken"); };
    center.AddObserver(&bad, "Song");
    center.AddObserver(&good, "Song");
    center.Post("Song");
    EXPECT_EQ(log, (std::vector<std::string>{"bad:Song", "good:Song"}));
}

TEST_F(NotificationCenterTest, ANestedPostIsDeliveredBeforeTheOuterGoesOn) {
    Recorder first("first", log), second("second", log);
    // `second` is still waiting for Outer when this posts Inner, so it receives Inner first. The
    // center has to accept a post from inside its own delivery.
    first.during = [&](const Notification& n) {
        if (n.Name == "Outer") {
            center.Post("Inner");
        }
    };
    center.AddObserver(&first, "Outer");
    center.AddObserver(&second, "Outer");
    center.AddObserver(&second, "Inner");
    center.Post("Outer");
    EXPECT_EQ(log, (std::vector<std::string>{"first:Outer", "second:Inner", "second:Outer"}));
}

TEST_F(NotificationCenterTest, ChangesDuringDeliveryTakeEffectForTheRightPosts) {
    Recorder changer("changer", log), removed("removed", log), added("added", log);
    auto destroyed = std::make_unique<Recorder>("destroyed", log);
    changer.during = [&](const Notification&) {
        center.RemoveObserver(&removed, "Song");
        destroyed.reset();
        center.AddObserver(&added, "Song");
        // Makes the change happen once. The assignment destroys the closure that is running, so it
        // stays the last statement: nothing after it may use the captures.
        changer.during = nullptr;
    };
    center.AddObserver(&changer, "Song");
    center.AddObserver(&removed, "Song");
    center.AddObserver(destroyed.get(), "Song");
    center.Post("Song");
    // Removal and destruction count at once, even for the post under way, while an addition waits
    // for the next post.
    EXPECT_EQ(log, (std::vector<std::string>{"changer:Song"}));

    log.clear();
    center.Post("Song");
    EXPECT_EQ(log, (std::vector<std::string>{"changer:Song", "added:Song"}));
}

TEST_F(NotificationCenterTest, ActionsRunAfterObserversAndAThrowReachesThePoster) {
    Recorder a("a", log);
    center.AddObserver(&a, "Song");
    const int first = center.AddActions([&](const Notification&) { log.push_back("action1"); }, "Song");
    // Unlike an observer's exception, this one leaves Post, and the action registered after it is
    // not run.
    center.AddActions([](const Notification&) { throw std::runtime_error("action"); }, "Song");
    center.AddActions([&](const Notification&) { log.push_back("action3"); }, "Song");
    EXPECT_THROW(center.Post("Song"), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Song", "action1"}));

    log.clear();
    center.RemoveAction(first);
    // The lock was released by the throw: another thread can post.
    std::thread([&] { EXPECT_THROW(center.Post("Song"), std::runtime_error); }).join();
    // join() has returned, so the other thread's writes to the log are complete. action1 is gone
    // by its id, and action3 is again held back by the throw.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Song"}));
}

}  // namespace
}  // namespace Ulvane
