#pragma once
#include "platform/base/Lifetime.h"

#include <string>

namespace Ulvane {

class ImManager;
class IPrompter;

// The invited side of a chorus invitation, and the inviter's toast when the answer comes.
// Shared by the karaoke and live song stages. The handlers of "/chorus/invite/ask" and
// "/chorus/invite/answer" stay registered while this lives; `imManager` and `prompter` must
// outlive it. Main thread only.
class ChorusInvitation {
public:
    ChorusInvitation(ImManager& imManager, IPrompter& prompter);

    // "{0} 邀请你一起合唱 《{1}》" with "不接受" and "接受"; either answers `userId`.
    void ShowChorusInviteDlg(int songId, std::string songName, int userId, std::string userName);
    // Sends "/chorus/invite/answer" to `userId` alone; a failure is toasted.
    void ChorusInviteAnswer(int songId, std::string songName, int userId, bool agree);

private:
    ImManager& _imManager;
    IPrompter& _prompter;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
