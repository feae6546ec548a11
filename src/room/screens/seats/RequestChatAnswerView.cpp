/*
 * Fills a popup with an applicant's name and picture and leaves its two buttons to the binding
 * shared with RequestChatView.
 */
#include "room/screens/seats/RequestChatAnswerView.h"

#include "room/screens/seats/RequestChatView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/StringExtension.h"

namespace Ulvane {

std::shared_ptr<View> RequestChatAnswerView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_request_chat_answer", "Common"));
}

void RequestChatAnswerView::Setup() {
    FullScreenPopupView::Setup();
    if (const auto label = DialogView()->FindViewByName<Label>("name")) {
        label->SetText(StringExtension::EmojiString(_name, NameLimit));
    }
    // With an empty icon the image view stays as the layout made it.
    if (const auto image = DialogView()->FindViewByName<ImageView>("icon"); image && !_icon.empty()) {
        image->SetImage(_icon);
    }
    // Needs the dialog view to exist, since the buttons are searched in it.
    BindApplyButtons(*this, _index, _operateCallBack);
    SetCancelable(true);
}

}  // namespace Ulvane
