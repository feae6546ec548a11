/*
 * Hands the room's share data to the host and passes the path of the picture it answers with to
 * the screen's preview.
 */
#include "room/screens/main/RoomShare.h"

#include "host/NativeRecords.h"
#include "host/NativeUtils.h"

#include "platform/base/Log.h"
#include "ui/Toast.h"

#include <exception>
#include <utility>

namespace Ulvane {

void RoomShare::ShowShareView(const KaraokePresenter& presenter, std::function<void(std::string)> showPreview) {
    if (!presenter.ShareData || !presenter.LocalImagePath) {
        return;
    }
    const auto& answer = *presenter.ShareData;
    // Gathered before the call, so that the callback captures only showPreview and does not need
    // the presenter when the answer arrives.
    const ShareData data{.path = answer.url,
                         .user_name = answer.user_name,
                         .user_icon = answer.user_icon,
                         .desc = answer.desc,
                         .background = *presenter.LocalImagePath};
    NativeUtils::Share(data, [showPreview = std::move(showPreview)](Result<ShareResult, NativeException> result) {
        try {
            // Value() throws for a failed answer. The try block also covers showPreview, so an
            // exception from the preview ends as a toast too.
            const auto& shared = result.Value();
            Platform::Log::Info("-----------------{}", shared.path);
            if (showPreview) {
                showPreview(shared.path);
            }
        } catch (...) {
            Toast::Show(std::current_exception(), Toast::Duration::Short);
        }
    });
}

}  // namespace Ulvane
