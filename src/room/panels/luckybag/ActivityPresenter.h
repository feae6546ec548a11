#pragma once
#include "platform/base/Lifetime.h"
#include "room/api/LuckyBagModel.h"
#include "room/core/RoomInfoManager.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Ulvane {

// The room's lucky bag: fetched once, counted down a second at a time, then opened for
// flowers and the next bag. At most one countdown runs; `Destroy` ends it. Main thread.
class ActivityPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit ActivityPresenter(const RoomInfoManager& roomInfoManager) : _roomId(roomInfoManager.RoomId()) {}

    DataEvent<std::int64_t> _countDownEvent{0};         // seconds left, at the start and after each second
    DataEvent<bool> _countDownSucceed{false};           // true: the bag can be opened
    DataEvent<std::optional<LuckyBagModel>> _luckyBag;  // none: no bag
    int _flowerCount = 0;                               // flowers of the last opening

    std::int64_t CountDownTime() const { return _countDownTime; }

    // "mm:ss", each at least two digits: 75 reads 01:15, 3600 reads 60:00.
    static std::string CountDownText(std::int64_t seconds);

    void GetLackBag();                     // task; a failure is only logged
    void HideLackBag();                    // posts no bag
    void OpenLackBag(LuckyBagModel data);  // task
    void StartCountDown(std::int64_t time);
    void Destroy();

private:
    int _roomId;
    std::int64_t _countDownTime = 0;
    Lifetime _countDown;
};

}  // namespace Ulvane
