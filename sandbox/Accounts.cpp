/*
 * Builds a fixed set of sample users in memory, finds them by number, id or login token, and works
 * out what follows from their balances and outfits. The constructor turns the sample table into
 * accounts in table order, and the position in the table decides number, id, balances and rights.
 * Number and id convert into each other by a fixed offset, so lookups by id and by token both end
 * in the bounds check of the lookup by number. Lookups hand out pointers into the account vector,
 * so they hold only while that vector does not grow.
 */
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

// The order matters: the first entry becomes number 1 with id 10001. A new entry belongs at the
// end, or the entries after it change number, id, balances and partners.
constexpr Sample samples[] = {
    {"林小满", false, 1}, {"周亦辰", true, 1}, {"苏晴", false, 2},   {"陈默", true, 2},
    {"夏果果", false, 3}, {"顾北", true, 3},   {"糖糖", false, 4},   {"老王", true, 4},
    {"白露", false, 5},   {"阿杰", true, 5},   {"米粒儿", false, 6}, {"江川", true, 6},
};

// Outfits of the avatar catalogue that the content ships, so that every sample dresses.
Outfit OutfitOf(const Sample& sample) {
    const std::string sex = sample.male ? "male" : "female";
    const auto pick = [&](std::initializer_list<const char*> names, int shift = 0) {
        const auto count = static_cast<int>(names.size());
        // The look counts from 1 and wraps around the list. With four names, look 6 gives index 5
        // % 4 = 1, the second name; with a shift of 1, look 4 gives index 0, the first.
        return std::string(*(names.begin() + (sample.look - 1 + shift) % count));
    };
    static constexpr const char* maleSuits[] = {"suit1_1_1_1", "suit2_1_1_1", "suit3_1_1_2", "suit4_1_1_2"};
    static constexpr const char* femaleSuits[] = {"suit1_1_0_1", "suit2_1_0_1", "suit3_1_0_2", "suit8_1_0_3"};
    // Looks 5 and 6 reuse suits 0 and 1. Both suit lists must keep four entries to match the
    // modulus.
    const auto suitIndex = static_cast<std::size_t>((sample.look - 1) % 4);
    return {.sex = sex,
            .face = pick({"face1", "face2", "face3", "face4"}),
            .hair = pick({"hair1", "hair2", "hair3", "hair4"}, 1),
            .eyebrow = sample.male ? pick({"eyebrow1", "eyebrow2", "eyebrow3", "eyebrow4"})
                                   : pick({"eyebrow1", "eyebrow3", "eyebrow4"}),
            .beard = sample.male && sample.look % 2 == 0 ? pick({"beard1", "beard2", "beard3"}) : "",
            .accessories = sample.look % 3 == 0 ? pick({"glasses1", "hat1", "headphones1", "ears1"}) : "",
            .suit = sample.male ? maleSuits[suitIndex] : femaleSuits[suitIndex]};
}

}  // namespace

void SpendDiamonds(Account& account, std::int64_t amount) {
    // A negative amount is refused too, since subtracting it would raise the balance and lower the
    // total spent. Spending exactly the whole balance is allowed.
    if (amount < 0 || account.diamonds < amount) {
        throw Refusal(402, "钻石不足");
    }
    account.diamonds -= amount;
    account.diamondsSpent += amount;
}

int RichGrade(const Account& account) {
    // Integer division drops the remainder: 999 spent gives grade 0, 2,500 gives grade 2.
    return static_cast<int>(account.diamondsSpent / 1000);
}

int GenderOf(const Account& account) {
    return account.outfit.sex == "female" ? 1 : 0;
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
        // The token is read before the account is moved away on the next line. The map holds the
        // id and not a pointer, because the vector may reallocate while it grows.
        _byToken[account.token] = account.id;
        _accounts.push_back(std::move(account));
    }
    // Two pairs of partners, so that rooms show pairs.
    const auto pair = [this](int a, int b, int grade) {
        // Partnership is stored on both sides, so both accounts must be set together. The numbers
        // passed below lie within the table, so the lookups cannot give null here.
        ByNumber(a)->partnerId = IdOfNumber(b);
        ByNumber(b)->partnerId = IdOfNumber(a);
        ByNumber(a)->partnerGrade = ByNumber(b)->partnerGrade = grade;
    };
    pair(1, 4, 3);
    pair(5, 6, 1);
}

Account* Accounts::ByNumber(int number) {
    // Numbers start at 1 and vector positions at 0, so number 3 is at index 2. Zero, negative and
    // too large numbers give null.
    return number >= 1 && number <= static_cast<int>(_accounts.size()) ? &_accounts[number - 1] : nullptr;
}

Account* Accounts::ById(int id) {
    // Undoes the id offset: 10003 becomes number 3, while 9999 becomes -1 and so gives null.
    return ByNumber(id - IdOfNumber(0));
}

Account* Accounts::ByToken(std::string_view token) {
    const auto found = _byToken.find(token);
    return found == _byToken.end() ? nullptr : ById(found->second);
}

}  // namespace Ulvane::Sandbox
