#include "sandbox/Accounts.h"

#include "sandbox/Refusal.h"
#include "sandbox/Secrets.h"

#include <fmt/format.h>

namespace Ulvane::Sandbox {
namespace {

struct Sample {
    const char* name;
    bool male;
    int look;  // picks face, hair and suit variants
};

constexpr Sample samples[] = {
    {"林小满", false, 1}, {"周亦辰", true, 1}, {"苏晴", false, 2},   {"陈默", true, 2},
    {"夏果果", false, 3}, {"顾北", true, 3},   {"糖糖", false, 4},   {"老王", true, 4},
    {"白露", false, 5},   {"阿杰", true, 5},   {"米粒儿", false, 6}, {"江川", true, 6},
};

Outfit OutfitOf(const Sample& sample) {
    const std::string sex = sample.male ? "male" : "female";
    const auto part = [&](const char* kind, int count) {
        return fmt::format("{}_{}_{}", sex, kind, (sample.look - 1) % count + 1);
    };
    return {.sex = sex,
            .face = part("face", 3),
            .hair = part("hair", 4),
            .eyebrow = part("eyebrow", 2),
            .beard = sample.male && sample.look % 2 == 0 ? part("beard", 2) : "",
            .accessories = sample.look % 3 == 0 ? part("accessories", 2) : "",
            .suit = part("suit", 6)};
}

}  // namespace

void SpendDiamonds(Account& account, std::int64_t amount) {
    if (amount < 0 || account.diamonds < amount) {
        throw Refusal(402, "钻石不足");
    }
    account.diamonds -= amount;
    account.diamondsSpent += amount;
}

int RichGrade(const Account& account) {
    return static_cast<int>(account.diamondsSpent / 1000);
}

int GenderOf(const Account& account) {
    return account.outfit.sex == "male" ? 1 : 0;
}

Accounts::Accounts(const std::string& origin) {
    int number = 0;
    for (const auto& sample : samples) {
        ++number;
        Account account{.number = number,
                        .id = IdOfNumber(number),
                        .name = sample.name,
                        .picture = fmt::format("{}/pictures/user_{}.png", origin, number),
                        .outfit = OutfitOf(sample),
                        .diamonds = 500 * number,
                        .coins = 2000,
                        .flowers = 10 * number,
                        .administrator = number == 2,
                        .avatarFrame = number <= 3 ? fmt::format("frame_{}", number) : "",
                        .token = RandomHex(16),
                        .signature = RandomHex(24)};
        _byToken[account.token] = account.id;
        _accounts.push_back(std::move(account));
    }
    // Two pairs of partners, so that rooms show pairs.
    const auto pair = [this](int a, int b, int grade) {
        ByNumber(a)->partnerId = IdOfNumber(b);
        ByNumber(b)->partnerId = IdOfNumber(a);
        ByNumber(a)->partnerGrade = ByNumber(b)->partnerGrade = grade;
    };
    pair(1, 4, 3);
    pair(5, 6, 1);
}

Account* Accounts::ByNumber(int number) {
    return number >= 1 && number <= static_cast<int>(_accounts.size()) ? &_accounts[number - 1] : nullptr;
}

Account* Accounts::ById(int id) {
    return ByNumber(id - IdOfNumber(0));
}

Account* Accounts::ByToken(std::string_view token) {
    const auto found = _byToken.find(token);
    return found == _byToken.end() ? nullptr : ById(found->second);
}

}  // namespace Ulvane::Sandbox
