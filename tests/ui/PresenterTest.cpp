#include "foundation/BaseRequest.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/BusinessException.h"
#include "foundation/FakeHostServices.h"
#include "foundation/NetworkManager.h"
#include "platform/base/Lifetime.h"
#include "platform/base/MainScheduler.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/BasePresenterOf.h"
#include "ui/LiveData.h"
#include "ui/ToastDelegate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane {

struct ListenerRow {
    int id = 0;
    std::string name;
};
ULVANE_RECORD(ListenerRow, id, name)

struct ListenerPage {
    List<ListenerRow> list;
};
ULVANE_RECORD(ListenerPage, list)

struct ListenerPageBody {
    int owner_id = 0;
    int page = 0;
};
ULVANE_RECORD(ListenerPageBody, owner_id, page)

class ListenerPageRequest : public BaseKaraokeAccountRequest {
public:
    ListenerPageRequest(int ownerId, int page)
        : BaseKaraokeAccountRequest("karaoke/room/listeners",
                                    {.body = ListenerPageBody{.owner_id = ownerId, .page = page}}) {}
};

struct RoomArguments {
    int room_id = 0;
    std::string title;
};
ULVANE_RECORD(RoomArguments, room_id, title)

namespace {

using Platform::MainScheduler;
using ::testing::ElementsAre;

// Reads a page of listeners the way every screen's presenter works.
class ListenerPresenter : public BaseNoneArgumentsPresenter {
public:
    LiveData<List<ListenerRow>> Users;
    std::function<void(std::size_t)> onLoaded;

    void Refresh(int page) {
        MainScope([this, page]() -> Task<> {
            const auto loading = ScopedLoadingView();
            const auto result = co_await Send<ListenerPage>(ListenerPageRequest(9, page));
            Users.Post(result.Value().Data.list);
            if (onLoaded) {
                onLoaded(result.Value().Data.list.size());
            }
        });
    }
};

// A stand-in for a screen controller: it holds its presenter and observes it.
class ListenerScreen {
public:
    ListenerScreen(std::shared_ptr<ListenerPresenter> presenter, std::vector<std::string>& journal)
        : _presenter(std::move(presenter)), _journal(journal) {
        _presenter->Users.Observe(this, &ListenerScreen::ShowUsers);
        _presenter->ShowLoadingEvent.Observe(
            this, [](ListenerScreen& screen, bool show) { screen._journal.push_back(show ? "show" : "hide"); });
    }
    const Platform::Lifetime& GetLifetime() const { return _lifetime; }
    void ShowUsers(const List<ListenerRow>& users) { _journal.push_back("users " + std::to_string(users.size())); }
    ListenerPresenter& Presenter() { return *_presenter; }

private:
    std::shared_ptr<ListenerPresenter> _presenter;
    std::vector<std::string>& _journal;
    Platform::Lifetime _lifetime;
};

class RecordingToasts : public ToastDelegate {
public:
    void ShowToast(const std::string& text, double seconds) override {
        shown.push_back(text + " " + std::to_string(seconds).substr(0, 3));
    }
    void ShowToast(const std::exception_ptr& error, double) override { shown.push_back("error " + MessageOf(error)); }
    std::vector<std::string> shown;
};

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override { MainScheduler::Instance().Reset(); }
    void TearDown() override { MainScheduler::Instance().Reset(); }
    static void RunPending() { MainScheduler::Instance().RunPending(); }
};

TEST_F(PresenterTest, AMainScopeTaskStartsLaterKeepsItsPresenterAndFinishesAfterItsScreenIsGone) {
    std::vector<std::string> journal;
    auto presenter = std::make_shared<ListenerPresenter>();
    const std::weak_ptr<ListenerPresenter> alive = presenter;
    auto screen = std::make_unique<ListenerScreen>(std::move(presenter), journal);

    Completion<int> answer;
    auto& work = screen->Presenter();
    const auto ended = work.MainScope([&work, &journal, reply = answer.GetFuture()]() -> Task<> {
        journal.emplace_back("started");
        const auto loading = work.ScopedLoadingView();
        const int count = co_await reply;
        work.Users.Post(List<ListenerRow>(std::vector<ListenerRow>(static_cast<std::size_t>(count))));
        journal.emplace_back("finished");
    });
    EXPECT_TRUE(journal.empty());  // never inside the call
    RunPending();
    RunPending();
    EXPECT_THAT(journal, ElementsAre("started", "show"));

    screen.reset();
    EXPECT_FALSE(alive.expired());
    answer.SetValue(2);
    RunPending();
    EXPECT_THAT(journal, ElementsAre("started", "show", "finished"));
    for (int frame = 0; frame < 3; ++frame) {
        RunPending();
    }
    // The screen heard nothing more, and the presenter went once its task had ended.
    EXPECT_THAT(journal, ElementsAre("started", "show", "finished"));
    EXPECT_TRUE(ended.IsReady());
    EXPECT_TRUE(alive.expired());
}

TEST_F(PresenterTest, LoadingRequestsArriveInOrderOnTheMainThread) {
    std::vector<std::string> journal;
    auto presenter = std::make_shared<ListenerPresenter>();
    presenter->ShowLoadingView();  // nobody observes yet
    RunPending();
    ListenerScreen screen(presenter, journal);
    std::thread worker([&] {
        presenter->ShowLoadingView();
        presenter->HideLoadingView();
        presenter->HideLoadingView();
    });
    worker.join();
    EXPECT_TRUE(journal.empty());
    RunPending();
    EXPECT_THAT(journal, ElementsAre("show", "hide", "hide"));
}

TEST_F(PresenterTest, ToastsGoToTheInstalledDelegateOnTheMainThread) {
    auto toasts = std::make_shared<RecordingToasts>();
    ToastDelegate::Install(toasts);
    auto presenter = std::make_shared<ListenerPresenter>();
    presenter->ShowToast("");
    presenter->ShowToast(std::exception_ptr());
    presenter->ShowToast("网络不给力");
    presenter->ShowToast(std::make_exception_ptr(BusinessException("余额不足")));
    EXPECT_TRUE(toasts->shown.empty());
    RunPending();
    EXPECT_THAT(toasts->shown, ElementsAre("网络不给力 1.5", "error 余额不足"));

    // Held weakly: once the toasts are gone, a toast goes nowhere.
    presenter->ShowToast("later");
    toasts.reset();
    RunPending();
    EXPECT_EQ(ToastDelegate::Current(), nullptr);
}

TEST_F(PresenterTest, PoolWorkRunsElsewhereAndLetsItsPresenterGoOnTheMainThread) {
    struct Watched : BaseNoneArgumentsPresenter {
        explicit Watched(std::atomic<bool>& mainThread) : _mainThread(mainThread) {}
        ~Watched() override { _mainThread = MainScheduler::Instance().IsMainThread(); }
        std::atomic<bool>& _mainThread;
    };
    std::atomic<bool> destroyedOnMain = false;
    auto presenter = std::make_shared<Watched>(destroyedOnMain);
    const std::weak_ptr<Watched> alive = presenter;
    const auto worker = presenter->PoolTask([] { return std::this_thread::get_id(); });
    presenter.reset();
    ASSERT_TRUE(Testing::PollUntil([&] { return worker.IsReady() && alive.expired(); }));
    EXPECT_NE(worker.Get(), std::this_thread::get_id());
    EXPECT_TRUE(destroyedOnMain);
}

TEST_F(PresenterTest, ArgumentsAreKeptTypedAndAsADictionary) {
    const auto room = std::make_shared<BasePresenterOf<RoomArguments>>(RoomArguments{.room_id = 4, .title = "夜"});
    EXPECT_EQ(room->Arguments().title, "夜");
    ASSERT_TRUE(room->ArgumentsDict().has_value());
    EXPECT_EQ(std::get<std::int64_t>(room->ArgumentsDict()->at("room_id")), 4);
    EXPECT_EQ(std::get<std::string>(room->ArgumentsDict()->at("title")), "夜");
    const auto none = std::make_shared<BaseNoneArgumentsPresenter>();
    ASSERT_TRUE(none->ArgumentsDict().has_value());
    EXPECT_TRUE(none->ArgumentsDict()->empty());
}

// A request through the network manager whose screen closes before the answer comes.
class PresenterSendTest : public PresenterTest {
protected:
    void SetUp() override {
        PresenterTest::SetUp();
        host.environment = GetEnviormentResult{.environment = "Dev",
                                               .host = {server.Url("/api/"), server.Url("/"), server.Url("/main/")},
                                               .assets_mode = "Host",
                                               .build_type = "Debug"};
        BuildConfigManager::Instance().Unload();
        NetworkManager::Instance().Unload();
        BuildConfigManager::Instance().Setup();
        NetworkManager::Instance().Setup();
    }
    void TearDown() override {
        NetworkManager::Instance().Unload();
        BuildConfigManager::Instance().Unload();
        PresenterTest::TearDown();
    }

    Testing::FakeHostServices host;
    Testing::LoopbackServer server;
};

TEST_F(PresenterSendTest, ARequestFinishesAfterItsScreenHasClosed) {
    server.Post("/karaoke/room/listeners", [](const httplib::Request& request, httplib::Response& response) {
        const bool firstPage = request.body.find(R"("page":1)") != std::string::npos;
        response.set_content(
            firstPage ? R"({"data":{"list":[{"id":1,"name":"a"},{"id":2,"name":"b"}]},"meta":{"status":200}})"
                      : R"({"data":{"list":[]},"meta":{"status":200}})",
            "application/json");
    });
    std::vector<std::string> journal;
    std::vector<std::size_t> loaded;
    auto presenter = std::make_shared<ListenerPresenter>();
    presenter->onLoaded = [&](std::size_t count) { loaded.push_back(count); };
    const std::weak_ptr<ListenerPresenter> alive = presenter;
    auto screen = std::make_unique<ListenerScreen>(presenter, journal);
    presenter->Refresh(1);
    ASSERT_TRUE(Testing::PollUntil([&] { return journal.size() == 3; }));
    EXPECT_THAT(journal, ElementsAre("show", "users 2", "hide"));

    // The second page is on its way when the screen, and with it the only hold on the presenter, goes.
    presenter->Refresh(2);
    presenter.reset();
    screen.reset();
    ASSERT_TRUE(Testing::PollUntil([&] { return alive.expired(); }));
    EXPECT_THAT(loaded, ElementsAre(2, 0));
    EXPECT_EQ(server.Requests("/karaoke/room/listeners"), 2);
    EXPECT_THAT(journal, ElementsAre("show", "users 2", "hide"));
}

}  // namespace
}  // namespace Ulvane
