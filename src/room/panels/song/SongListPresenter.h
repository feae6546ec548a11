#pragma once
#include "foundation/NotificationObserver.h"
#include "room/panels/song/SongListTabType.h"
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/LiveData.h"

namespace Ulvane {

// The song sheet's tab and the queue total shown on its label. Main thread.
class SongListPresenter : public BaseNoneArgumentsPresenter, public NotificationObserver {
public:
    SongListPresenter(const SongSheetManagers& managers, SongListTabType tabType);
    ~SongListPresenter() override;

    LiveData<SongListTabType> SelectLabel;
    DataEvent<int> ChoosenCount;  // the queue's total, posted on every queue change

    void OnNotification(const Notification& notification) override;
    void Destroy();
};

}  // namespace Ulvane
