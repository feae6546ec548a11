/*
 * Collects a note for a family application and sends it. The label itself stores the note:
 * ShowKeyboard writes typed text into it, and Apply reads it back, treating the placeholder as no
 * note. Sending runs as a task with no tie to the popup, so Apply can dismiss the popup at once
 * and the reply still reaches the user as a toast.
 */
#include "room/screens/family/JoinFamilyApplyView.h"

#include "room/api/JoinFamilyApplyRequest.h"

#include "foundation/NetworkManager.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "ui/Toast.h"
#include "ui/ToastDelegate.h"
#include "ui/Window.h"

namespace Ulvane {
namespace {

void ShortToast(std::string_view text) {
    if (const auto toasts = ToastDelegate::Current()) {
        toasts->ShowToast(std::string(text), ToastDelegate::ShortDuration);
    }
}

}  // namespace

JoinFamilyApplyView::JoinFamilyApplyView(int familyId) : _familyId(familyId) {}

std::shared_ptr<View> JoinFamilyApplyView::CreateDialogView() {
    return std::make_shared<View>(LoadAsset("layout_joinfamily_apply", std::nullopt));
}

void JoinFamilyApplyView::Setup() {
    FullScreenPopupView::Setup();
    auto& dialog = *DialogView();
    _applyButton = dialog.FindViewByName<Button>("apply_button");
    _cancelButton = dialog.FindViewByName<Button>("cancel_button");
    _markLabel = dialog.FindViewByName<Label>("mark_label");
    if (_markLabel) {
        // Apply compares the label with this same constant, so the text set here and the one
        // tested there must stay identical.
        _markLabel->SetText(std::string(NotePlaceholder));
        _markLabel->Root().AddListener(Platform::PointerEventType::Click,
                                       [this](Platform::PointerEvent&) { ShowKeyboard(); });
    }
    if (_applyButton) {
        _applyButton->SetOnClickListener([this](Button&) { Apply(); });
    }
    if (_cancelButton) {
        _cancelButton->SetOnClickListener([this](Button&) { Dismiss(); });
    }
}

void JoinFamilyApplyView::ShowKeyboard() {
    auto* window = Window::Current();
    if (window == nullptr) {
        return;
    }
    // The keyboard's callback may run after the popup is gone, so it holds a weak reference and
    // then does nothing.
    std::weak_ptr<View> weak = weak_from_this();
    window->ShowKeyboard(
        "", NoteLimit,
        [weak](const std::string& text) {
            const auto popup = std::static_pointer_cast<JoinFamilyApplyView>(weak.lock());
            if (!popup) {
                return;
            }
            // Empty input only prompts; a note typed earlier stays in the label.
            if (text.empty()) {
                ShortToast(NotePrompt);
            } else if (popup->_markLabel) {
                popup->_markLabel->SetText(text);
            }
        },
        nullptr);
}

void JoinFamilyApplyView::Apply() {
    const std::string note = _markLabel ? _markLabel->Text() : std::string();
    if (note.empty() || note == NotePlaceholder) {
        ShortToast(NoteRequired);
        return;
    }
    Platform::Log::Info("{}{}", LogPrefix, note);
    OnJoinFamilyApply(_familyId, note);
    Dismiss();
}

void JoinFamilyApplyView::OnJoinFamilyApply(int familyId, std::string msg) {
    // Captures the id and the text by value and not the popup, which Apply dismisses right after
    // this call.
    ApplicationLifetime().Start([familyId, msg = std::move(msg)]() -> Task<> {
        const auto answer =
            co_await NetworkManager::Instance().SendAsync<FamilyJoinResponse>(JoinFamilyApplyRequest(familyId, msg));
        // A failure goes to the error log, as any failed task's does.
        const auto& reply = answer.Value().Data;
        if (!reply.message.empty()) {
            ShortToast(reply.message);
        }
    });
}

}  // namespace Ulvane
