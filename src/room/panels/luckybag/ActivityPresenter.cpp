/*
 * Fetches the room's lucky bag, times it and opens it, publishing each result through events that
 * the screen observes. An opening stores its flowers and posts the next bag, but starts no
 * countdown: the screen decides when `StartCountDown` runs. Network failures end inside their
 * task, so the events keep their last values.
 */
#include "room/panels/luckybag/ActivityPresenter.h"

#include "foundation/BaseException.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "room/api/LuckyBagOpenRequest.h"
#include "room/api/LuckyBagRequest.h"

#include <fmt/format.h>

namespace Ulvane {

std::string ActivityPresenter::CountDownText(std::int64_t seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void ActivityPresenter::GetLackBag() {
    MainScope([this]() -> Task<> {
        try {
            auto answer = co_await Send<LuckyBagResponse>(LuckyBagRequest(_roomId));
            _luckyBag.Post(std::move(answer).Value().Data.lucky_bag);
        } catch (...) {
            Platform::Log::Warning("福袋: {}", MessageOf(std::current_exception()));
        }
    });
}

void ActivityPresenter::HideLackBag() {
    _luckyBag.Post(std::nullopt);
}

void ActivityPresenter::OpenLackBag(LuckyBagModel data) {
    MainScope([this, data]() -> Task<> {
        const auto loading = ScopedLoadingView();
        try {
            auto answer = co_await Send<LuckyBagOpenResponse>(LuckyBagOpenRequest(_roomId, data.id, data.type));
            auto opened = std::move(answer).Value().Data;
            // Set before the post, because the observer of `_luckyBag` reads this count to decide
            // whether to show a result.
            _flowerCount = opened.flower_count;
            _luckyBag.Post(opened.next_lucky_bag);
        } catch (...) {
            ShowToast(std::current_exception());
        }
    });
}

// From 3 it posts 3, 2, 1, 0 and then success; from 0 it posts 0 and succeeds without waiting. The
// old loop is cleared first, since two loops would both decrement the one shared counter.
void ActivityPresenter::StartCountDown(std::int64_t time) {
    _countDown.Clear();
    _countDownTime = time;
    // The countdown belongs to this presenter's own lifetime: a newer one or `Destroy` ends it.
    _countDown.Start([this]() -> Task<> {
        _countDownEvent.Post(_countDownTime);
        while (_countDownTime >= 1) {
            co_await Platform::Delay(1);
            --_countDownTime;
            _countDownEvent.Post(_countDownTime);
        }
        _countDownSucceed.Post(true);
    });
}

void ActivityPresenter::Destroy() {
    _countDownTime = 0;
    _countDown.Clear();
}

}  // namespace Ulvane
