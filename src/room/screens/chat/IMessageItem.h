#pragma once
#include "room/core/UserJoinCmdData.h"
#include "ui/ImageProvider.h"

#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

// One line of the room chat list, built once from a room event and never changed. The
// content is rich text (colour, size, line-indent and sprite tags); tags inside user text are
// kept as they are, so a mention shows coloured. Main thread (texts read the emoji set).
class IMessageItem {
public:
    virtual ~IMessageItem() = default;
    // A new provider on each call.
    virtual std::shared_ptr<const ImageProvider> Icon() const = 0;
    virtual std::string Content() const = 0;
    // Present on arrival lines only: picks the arrival layout and its level badges.
    virtual std::optional<UserJoinCmdData> data() const {
        return std::nullopt;
    }  // NOLINT(readability-identifier-naming)
    // The name a long press mentions; empty for none.
    virtual std::string UserName() const = 0;
    // The partner's picture of a CP line; such a line shows the badge and has no long press.
    virtual std::shared_ptr<const ImageProvider> CpIcon() const { return nullptr; }
    virtual std::optional<int> CpGrade() const { return 0; }
};

}  // namespace Ulvane
