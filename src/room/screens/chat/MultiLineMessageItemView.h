#pragma once
#include "room/screens/chat/IMessageItem.h"
#include "ui/ImageView.h"
#include "ui/TextView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {

// One line of the room chat list, over the arrival layout or the ordinary one of the common
// package. A held press opens the chat keyboard with a mention of the line's user through
// `mention`; the line listens on the chat list's root for the move or release that cancels
// it, until `Release`. Made with `std::make_shared`, then `Bind`. Main thread only.
class MultiLineMessageItemView : public View {
public:
    static constexpr std::string_view Layout = "layout_multiline_message_item";
    static constexpr std::string_view JoinLayout = "layout_user_join_message_item";
    static constexpr double PressMinTime = 1;  // seconds a press is held to mention
    static constexpr int HighestGrade = 7;     // level badges exist for grades 0 to 7

    using Mention = std::function<void(std::string text)>;

    // Loads the layout for `item` (the arrival one when it carries join data). Throws the
    // asset error of a missing layout.
    MultiLineMessageItemView(std::shared_ptr<Platform::Element> root, const IMessageItem& item, Mention mention);
    ~MultiLineMessageItemView() override;

    // Fills the line from `item`.
    void Bind(const IMessageItem& item);
    // Arms the long press on `view` for `username`; an empty name arms nothing.
    void RegisterLongButton(View& view, std::string username);
    // Gives back the pictures and takes the listeners off the chat list's root.
    void Release();

    const std::shared_ptr<TextView>& ContentLabel() const { return _textView; }

    // "<color=#FF8376>@name</color> ": what a long press on `name`'s line opens the keyboard with.
    static std::string MentionText(std::string_view name);

private:
    void StartPress();

    std::weak_ptr<Platform::Element> _root;
    Mention _mention;
    std::shared_ptr<ImageView> _imageView;
    std::shared_ptr<ImageView> _cpImageView;
    std::shared_ptr<ImageView> _cpLevelImageView;
    std::shared_ptr<ImageView> _singerLevel;
    std::shared_ptr<ImageView> _moneyLevel;
    std::shared_ptr<TextView> _textView;
    std::vector<int> _rootListeners;
    std::string _userName;
    bool _pressed = false;
    Lifetime _lifetime;
};

}  // namespace Ulvane
