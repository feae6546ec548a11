#include "foundation/Model.h"
#include "platform/base/Lifetime.h"
#include "platform/base/MainScheduler.h"
#include "ui/DataEvent.h"
#include "ui/Event.h"
#include "ui/LiveData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane {

struct SingerRow {
    int id = 0;
    std::string name;
};
ULVANE_RECORD(SingerRow, id, name)

namespace {

using Platform::MainScheduler;
using ::testing::ElementsAre;

// A stand-in for a screen controller: it owns the lifetime its callbacks end with.
class Screen {
public:
    const Platform::Lifetime& GetLifetime() const { return _lifetime; }
    void ShowCount(int count) {
        counts.push_back(count);
        threads.push_back(std::this_thread::get_id());
    }
    void Clear() { _lifetime.Clear(); }

    std::vector<int> counts;
    std::vector<std::thread::id> threads;
    int signals = 0;

private:
    Platform::Lifetime _lifetime;
};

class ObservableTest : public ::testing::Test {
protected:
    void SetUp() override { MainScheduler::Instance().Reset(); }
    void TearDown() override { MainScheduler::Instance().Reset(); }
    static void RunPending() { MainScheduler::Instance().RunPending(); }
};

TEST_F(ObservableTest, ALaterObserverReplacesTheFirstAndEachIsCalledWithItself) {
    LiveData<int> count(0);
    Screen first;
    Screen second;
    count.Observe(&first, &Screen::ShowCount);
    count.Set(1);
    count.Observe(&second, [](Screen& screen, int value) { screen.ShowCount(value * 10); });
    count.Set(2);
    count.Observe(&first, &Screen::ShowCount);
    count.Set(3);
    EXPECT_THAT(first.counts, ElementsAre(1, 3));
    EXPECT_THAT(second.counts, ElementsAre(20));

    // A callback that observes again, from inside its own delivery, is not cut short.
    DataEvent<int> event(0);
    event.Observe(&first, [&](Screen& screen, int value) {
        event.Observe(&second, &Screen::ShowCount);
        screen.ShowCount(value + 100);
    });
    event.Set(4);
    event.Set(5);
    EXPECT_THAT(first.counts, ElementsAre(1, 3, 104));
    EXPECT_THAT(second.counts, ElementsAre(20, 5));
}

TEST_F(ObservableTest, AnObserverWhoseLifetimeEndedIsNeverCalled) {
    LiveData<int> count(0);
    DataEvent<int> event(0);
    Event signal;
    auto screen = std::make_unique<Screen>();
    count.Observe(screen.get(), &Screen::ShowCount);
    event.Observe(screen.get(), &Screen::ShowCount);
    signal.Observe(screen.get(), [](Screen& target) { ++target.signals; });
    count.Post(1);
    event.Post(1);
    signal.NotifyAsync();
    screen.reset();
    RunPending();
    count.Set(2);
    event.Set(2);
    signal.Notify();
    EXPECT_EQ(count.Value(), 2);
    EXPECT_EQ(event.Value(), 2);

    // Ending its lifetime early silences a screen that still exists, until it observes again.
    Screen cleared;
    count.Observe(&cleared, &Screen::ShowCount);
    cleared.Clear();
    count.Set(3);
    count.Observe(&cleared, &Screen::ShowCount);
    count.Set(4);
    EXPECT_THAT(cleared.counts, ElementsAre(4));
}

TEST_F(ObservableTest, PostsFromAnotherThreadAreDeliveredOnTheMainThreadInOrder) {
    DataEvent<int> event(0);
    LiveData<int> count(0);
    Screen screen;
    event.Observe(&screen, &Screen::ShowCount);
    count.Observe(&screen, &Screen::ShowCount);
    std::thread worker([&] {
        for (int value = 1; value <= 3; ++value) {
            event.Post(value);
        }
    });
    worker.join();
    EXPECT_TRUE(screen.counts.empty());
    RunPending();
    EXPECT_THAT(screen.counts, ElementsAre(1, 2, 3));
    for (const auto thread : screen.threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }

    // A post is never delivered inline: a later Set arrives first, the posted value wins in the end.
    screen.counts.clear();
    count.Post(7);
    count.Set(8);
    RunPending();
    EXPECT_THAT(screen.counts, ElementsAre(8, 7));
    EXPECT_EQ(count.Value(), 7);

    // ForceNotifyAsync hands over the value current when it runs.
    screen.counts.clear();
    count.ForceNotifyAsync();
    count.SetValue(9);
    RunPending();
    EXPECT_THAT(screen.counts, ElementsAre(9));
}

TEST_F(ObservableTest, AnObservableDestroyedBeforeItsPostRunsDropsIt) {
    Screen screen;
    auto count = std::make_unique<LiveData<int>>(0);
    count->Observe(&screen, &Screen::ShowCount);
    count->Post(1);
    count->ForceNotifyAsync();
    count.reset();
    RunPending();
    EXPECT_TRUE(screen.counts.empty());
}

TEST_F(ObservableTest, LiveDataNotifiesOnlyChangesWhileDataEventNotifiesEverySet) {
    Screen screen;
    LiveData<int> count(0);
    DataEvent<int> event(0);
    count.Observe(&screen, [](Screen& target, int value) { target.ShowCount(value); });
    event.Observe(&screen, [](Screen& target, int value) { target.ShowCount(value + 100); });
    count.Post(1);
    count.Post(1);
    event.Post(1);
    event.Post(1);
    RunPending();
    EXPECT_THAT(screen.counts, ElementsAre(1, 101, 101));
    count.ObserveAndNotify(&screen, &Screen::ShowCount);
    EXPECT_THAT(screen.counts, ElementsAre(1, 101, 101, 1));

    // How each kind of value compares: a true answer means a notification.
    const auto notifies = [](auto first, auto second) {
        using T = decltype(first);
        LiveData<T> data(first);
        Screen observer;
        int delivered = 0;
        data.Observe(&observer, [&](Screen&, const T&) { ++delivered; });
        data.Set(second);
        return delivered == 1;
    };
    const List<int> list{1, 2};
    const auto row = std::make_shared<SingerRow>(SingerRow{.id = 1, .name = "a"});
    EXPECT_FALSE(notifies(std::string("歌"), std::string("歌")));
    EXPECT_TRUE(notifies(std::string("歌"), std::string("歌手")));
    EXPECT_FALSE(notifies(SingerRow{.id = 1, .name = "a"}, SingerRow{.id = 1, .name = "a"}));
    EXPECT_TRUE(notifies(SingerRow{.id = 1, .name = "a"}, SingerRow{.id = 1, .name = "b"}));
    EXPECT_FALSE(notifies(list, list));
    EXPECT_TRUE(notifies(list, List<int>{1, 2}));
    EXPECT_FALSE(notifies(std::nanf(""), std::nanf("")));
    EXPECT_TRUE(notifies(0.5f, std::nanf("")));
    EXPECT_FALSE(notifies(std::shared_ptr<SingerRow>(), std::shared_ptr<SingerRow>()));
    EXPECT_TRUE(notifies(std::shared_ptr<SingerRow>(), row));
    EXPECT_TRUE(notifies(row, std::shared_ptr<SingerRow>()));
    EXPECT_FALSE(notifies(row, std::make_shared<SingerRow>(*row)));
    EXPECT_FALSE(notifies(std::optional<int>(), std::optional<int>()));
    EXPECT_TRUE(notifies(std::optional<int>(), std::optional<int>(0)));
}

TEST_F(ObservableTest, AStoppedDataEventStoresButDeliversNothing) {
    Screen screen;
    DataEvent<int> event(0);
    event.Observe(&screen, &Screen::ShowCount);
    event.Post(1);  // the flag is read at delivery, not when posting
    event.SetStopped(true);
    event.Set(2);
    event.ForceNotifyAsync();
    RunPending();
    EXPECT_EQ(event.Value(), 1);
    EXPECT_TRUE(screen.counts.empty());
    event.SetStopped(false);
    RunPending();
    EXPECT_TRUE(screen.counts.empty());
    event.Set(3);
    EXPECT_THAT(screen.counts, ElementsAre(3));
}

TEST_F(ObservableTest, EventsCallTheirObserverWithoutAValue) {
    Event signal;
    signal.Notify();  // nobody observes yet
    Screen screen;
    signal.Observe(&screen, [](Screen& target) { ++target.signals; });
    signal.Notify();
    signal.NotifyAsync();
    EXPECT_EQ(screen.signals, 1);
    RunPending();
    EXPECT_EQ(screen.signals, 2);
}

}  // namespace
}  // namespace Ulvane
