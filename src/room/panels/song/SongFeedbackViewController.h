#pragma once
#include "room/panels/song/SongFeedbackPresenter.h"
#include "ui/BaseNoneArgumentsViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <memory>

namespace Ulvane {

// The song wish form: name (required), singer, reason chips and the submit button; a
// successful submit toasts and closes the sheet. Main thread.
class SongFeedbackViewController : public BaseNoneArgumentsViewController<SongFeedbackPresenter> {
public:
    // The longest name or singer, in characters.
    static constexpr int InputLimit = 30;

    // `popupView`, the hosting sheet, is held weakly.
    SongFeedbackViewController(const SongSheetManagers& managers, std::weak_ptr<BottomPopupView> popupView);

    void RefreshContentList(const List<SongFeedbackContentModel>& list);
    void ShowKeyboard(bool isSongName);
    void Submit();

protected:
    void ViewDidLoad() override;

private:
    std::shared_ptr<Label> _songNameLabel;
    std::shared_ptr<Label> _artistLabel;
    std::shared_ptr<View> _contentView;
    std::shared_ptr<Button> _submitButton;
    std::shared_ptr<Label> _songNameTitleLabel;
    std::weak_ptr<BottomPopupView> _parent;
};

}  // namespace Ulvane
