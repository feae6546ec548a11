/*
 * Holds the account as a shared pointer to a constant object that is swapped under a mutex, so a
 * reader keeps a consistent snapshot while `Refresh` or unload replaces it.
 */
#include "foundation/AccountManager.h"

#include "foundation/BuildConfigManager.h"
#include "foundation/HostServices.h"

namespace Ulvane {

AccountManager& AccountManager::Instance() {
    static auto* instance = new AccountManager();
    return *instance;
}

std::shared_ptr<const Account> AccountManager::GetAccount() const {
    std::lock_guard lock(_mutex);
    return _account;
}

void AccountManager::Refresh() {
    // Asked before the lock is taken: readers don't wait for the host, and if it throws, the
    // previous account stays.
    const auto answer = HostServices::Instance().GetAccount();
    auto account = std::make_shared<const Account>(
        Account{.Id = answer.id, .Token = answer.token, .UserName = answer.user_name, .UserImage = answer.user_image});
    std::lock_guard lock(_mutex);
    _account = std::move(account);
}

std::vector<BaseComponent*> AccountManager::Dependencies() {
    return {&HostServices::Instance(), &BuildConfigManager::Instance()};
}

void AccountManager::DoUnload() {
    std::lock_guard lock(_mutex);
    _account.reset();
}

}  // namespace Ulvane
