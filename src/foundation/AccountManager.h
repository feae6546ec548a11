#pragma once
#include "foundation/Account.h"
#include "foundation/BaseComponent.h"
#include "foundation/Character3DData.h"

#include <memory>
#include <mutex>
#include <optional>

namespace Ulvane {

// The signed-in account, read from the host at set-up and forgotten at unload, and the flags
// that the room screens share.
class AccountManager : public BaseComponent {
public:
    static AccountManager& Instance();
    // The module uses `Instance()` only; tests make their own.
    AccountManager() = default;

    // None before set-up and after unload. Any thread: the account is replaced, never changed.
    std::shared_ptr<const Account> GetAccount() const;

    // Asks the host for the account and replaces it; a host failure is thrown unchanged.
    void Refresh();

    // The own avatar's outfit, written whenever the own model is loaded or re-dressed. Main thread.
    const std::optional<Character3DData>& MySelf3DData() const { return _mySelf3DData; }
    void SetMySelf3DData(std::optional<Character3DData> data) { _mySelf3DData = std::move(data); }

    // The own avatar is being re-dressed from the gift screen. Main thread.
    bool IsMySelfChangeClothes() const { return _isMySelfChangeClothes; }
    void SetIsMySelfChangeClothes(bool value) { _isMySelfChangeClothes = value; }

    // A room switch is passing through the boot scene: the scene and room queries then answer
    // from the stored room setting. Set by the switch, cleared by the new room's screen. Main thread.
    bool IsSwitchScene() const { return _isSwitchScene; }
    void SetIsSwitchScene(bool value) { _isSwitchScene = value; }

protected:
    std::vector<BaseComponent*> Dependencies() override;
    void DoSetup() override { Refresh(); }
    void DoUnload() override;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<const Account> _account;
    std::optional<Character3DData> _mySelf3DData;
    bool _isMySelfChangeClothes = false;
    bool _isSwitchScene = false;
};

}  // namespace Ulvane
