#pragma once
#include "foundation/List.h"
#include "room/api/SongFeedbackListRequest.h"
#include "room/panels/song/SongSheetManagers.h"
#include "ui/BaseNoneArgumentsPresenter.h"
#include "ui/DataEvent.h"
#include "ui/LiveData.h"

#include <string>
#include <vector>

namespace Ulvane {

// The song wish form: the wanted song, its singer and the reasons offered by the back end.
// Main thread; operations return at once.
class SongFeedbackPresenter : public BaseNoneArgumentsPresenter {
public:
    explicit SongFeedbackPresenter(const SongSheetManagers& /*managers*/) {}

    LiveData<List<SongFeedbackContentModel>> _contentList;
    LiveData<std::string> _songName;
    LiveData<std::string> _artist;
    DataEvent<bool> _submitSucceed{false};

    void GetSongFeedbackContentList();
    void SubmitFeedback(std::string name, std::string artist, std::vector<int> list);
};

}  // namespace Ulvane
