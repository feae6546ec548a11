#pragma once
#include "room/screens/KaraokePresenter.h"

#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

// The share step that both room main screens take once the presenter has the share answer and
// the screenshot: the host shares the room and answers with a prepared picture, which the
// screen's preview shows. Main thread only.
class RoomShare {
public:
    // Nothing unless the presenter holds both. `showPreview` gets the picture's path; the
    // screen binds it to its lifetime, as the answer may come after it has gone. A failed
    // answer is toasted.
    static void ShowShareView(const KaraokePresenter& presenter, std::function<void(std::string)> showPreview);
};

}  // namespace Ulvane
