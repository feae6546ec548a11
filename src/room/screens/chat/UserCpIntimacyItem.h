/*
 * Carries a ready-made couple text, two pictures and a grade to the chat line; the text is passed
 * on as given, without emoji handling.
 */
#pragma once
#include "room/screens/chat/IMessageItem.h"
#include "room/screens/chat/MessageText.h"

#include <string>

namespace Ulvane {

// A couple's line: a new couple, or intimacy gained by a gift.
class UserCpIntimacyItem final : public IMessageItem {
public:
    UserCpIntimacyItem(std::string content, int cp_grade, std::string iconUrl, std::string cpIconUrl)
        : content(std::move(content)),
          cp_grade(cp_grade),
          iconUrl(std::move(iconUrl)),
          cpIconUrl(std::move(cpIconUrl)) {}
    std::shared_ptr<const ImageProvider> Icon() const override { return MessageText::Url(iconUrl); }
    std::string Content() const override { return content; }
    std::string UserName() const override { return {}; }
    // Returns a provider whatever the address holds, which makes `MultiLineMessageItemView::Bind`
    // take its couple branch: grade picture shown, text shifted, no long press.
    std::shared_ptr<const ImageProvider> CpIcon() const override { return MessageText::Url(cpIconUrl); }
    std::optional<int> CpGrade() const override { return cp_grade; }

    std::string content;
    int cp_grade = 0;  // NOLINT(readability-identifier-naming)
    std::string iconUrl;
    std::string cpIconUrl;
};

}  // namespace Ulvane
