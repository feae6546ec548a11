#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Sandbox {

// An avatar outfit, as the module's outfit record carries it.
struct Outfit {
    std::string sex;  // "male" or "female"
    std::string face, hair, eyebrow, beard, accessories, suit;
};

// One sample user. Balances and outfits change as features act on them.
struct Account {
    int number = 0;  // 1 to 12, as the desktop's --user takes it
    int id = 0;
    std::string name;
    std::string picture;  // address served by the sandbox
    Outfit outfit;
    std::int64_t diamonds = 0;
    std::int64_t coins = 0;
    std::int64_t flowers = 0;
    std::int64_t diamondsSpent = 0;  // raises the wealth grade
    bool administrator = false;
    std::string avatarFrame;  // "" for none
    int partnerId = 0;        // CP partner's account id, 0 for none
    int partnerGrade = 0;
    std::string token;      // made afresh at each start; never logged
    std::string signature;  // the messaging password, made afresh at each start; never logged
};

// Takes `amount` diamonds from `account`; refuses with "钻石不足" (402) and takes nothing when
// the balance is short.
void SpendDiamonds(Account& account, std::int64_t amount);
// One grade for every 1,000 diamonds spent.
int RichGrade(const Account& account);
// 1 for a female avatar, 0 for a male one, as the user lists carry it and the gift panel reads it.
int GenderOf(const Account& account);

// The twelve sample accounts. Account 1 owns every room, account 2 is an administrator.
// Guarded by the server's state lock.
class Accounts {
public:
    // `origin` is the sandbox's own address ("http://127.0.0.1:8080"), for the picture addresses.
    explicit Accounts(const std::string& origin);

    std::vector<Account>& All() { return _accounts; }
    Account* ByNumber(int number);
    Account* ById(int id);
    Account* ByToken(std::string_view token);

    static int IdOfNumber(int number) { return 10000 + number; }

private:
    std::vector<Account> _accounts;
    std::map<std::string, int, std::less<>> _byToken;
};

}  // namespace Ulvane::Sandbox
