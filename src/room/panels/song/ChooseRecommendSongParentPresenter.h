#pragma once
#include "room/panels/song/SongListTabType.h"
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/LiveData.h"

namespace Ulvane {

// The editor's tab, and which tab must reload when it is shown next.
class ChooseRecommendSongParentPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit ChooseRecommendSongParentPresenter(const SongSheetManagers& /*managers*/) {}

    LiveData<SongListTabType> SelectLabel{SongListTabType::Select};
    bool NeedRefreshChooseList = false;
    bool NeedRefreshChoosenList = false;
};

}  // namespace Ulvane
