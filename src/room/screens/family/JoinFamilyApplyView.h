#pragma once
#include "foundation/Async.h"
#include "ui/Button.h"
#include "ui/FullScreenPopupView.h"
#include "ui/Label.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ulvane {

// The application of a room's visitor to join the family that runs the room: a note typed on
// the keyboard, sent with "apply_button"; the back end's answer is toasted after the popup has
// gone. Made with `FullScreenPopupView::Create<JoinFamilyApplyView>(familyId)`. Main thread.
class JoinFamilyApplyView : public FullScreenPopupView {
public:
    static constexpr std::string_view NotePrompt = "请输入申请理由";
    static constexpr std::string_view NotePlaceholder = "点击输入申请理由";
    static constexpr std::string_view NoteRequired = "请输入申请理由!";
    static constexpr std::string_view LogPrefix = "家族申请理由：";
    static constexpr int NoteLimit = 200;  // UTF-16 units

    explicit JoinFamilyApplyView(int familyId);

    // Opens the keyboard for the note; nothing without a window.
    void ShowKeyboard();
    // Sends the application in the application's lifetime; the answer's message is toasted.
    static void OnJoinFamilyApply(int familyId, std::string msg);

    const std::shared_ptr<Label>& MarkLabel() const { return _markLabel; }

protected:
    std::shared_ptr<View> CreateDialogView() override;
    void Setup() override;

private:
    void Apply();

    int _familyId;
    std::shared_ptr<Button> _applyButton;
    std::shared_ptr<Button> _cancelButton;
    std::shared_ptr<Label> _markLabel;
};

}  // namespace Ulvane
