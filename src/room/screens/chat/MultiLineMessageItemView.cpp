/*
 * Fills one chat line from an item and turns a long press on it into a mention. The item's join
 * data decides both the layout in the constructor and the branch in `Bind`, and the two must agree
 * because `Bind` looks the views up by name. A press starts on the line itself, but the move or
 * release that cancels it is heard on the list's root, which is held weakly, so `Release` has to
 * undo those listeners before the line goes.
 */
#include "room/screens/chat/MultiLineMessageItemView.h"

#include "foundation/AssetsManager.h"
#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/PointerEvent.h"
#include "ui/StringExtension.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

using Platform::Element;
using Platform::PointerEventType;

constexpr std::string_view LayoutWord = "Common";

// Shaping costs grow with the text, and a peer's text has no limit: a line shows at most this
// much, far more than the keyboard lets anyone type.
constexpr int MaxContentUnits = 512;

// Equal byte sizes mean that nothing was cut; a text of 600 plain letters comes out as its first
// 512 and three dots.
std::string Shown(std::string content) {
    auto cut = StringExtension::SubString(content, MaxContentUnits);
    return cut.size() == content.size() ? content : cut + "...";
}

std::string LayoutOf(const IMessageItem& item) {
    return std::string(item.data() ? MultiLineMessageItemView::JoinLayout : MultiLineMessageItemView::Layout);
}

}  // namespace

MultiLineMessageItemView::MultiLineMessageItemView(std::shared_ptr<Element> root, const IMessageItem& item,
                                                   Mention mention)
    : View(LayoutOf(item), LayoutWord), _root(root), _mention(std::move(mention)) {}

// Covers lines that are dropped without an explicit `Release`, as when the whole list is
// destroyed.
MultiLineMessageItemView::~MultiLineMessageItemView() {
    Release();
}

std::string MultiLineMessageItemView::MentionText(std::string_view name) {
    return fmt::format("<color=#FF8376>@{}</color> ", name);
}

void MultiLineMessageItemView::Bind(const IMessageItem& item) {
    if (const auto join = item.data()) {
        _singerLevel = FindViewByName<ImageView>("singer_level_icon");
        _moneyLevel = FindViewByName<ImageView>("money_level_icon");
        _textView = FindViewByName<TextView>("content_label");
        if (_textView) {
            _textView->SetText(Shown(item.Content()));
        }
        auto& common = AssetsManager::Instance().CommonPackage();
        // A grade without a badge keeps the layout's own picture.
        if (_singerLevel && join->singer_grade >= 0 && join->singer_grade <= HighestGrade) {
            _singerLevel->SetAssetImage(fmt::format("GUI_karaoke_singer_lv{}", join->singer_grade), nullptr, &common);
        }
        if (_moneyLevel && join->rich_grade >= 0 && join->rich_grade <= HighestGrade) {
            _moneyLevel->SetAssetImage(fmt::format("GUI_karaoke_money_lv{}", join->rich_grade), nullptr, &common);
        }
        if (_textView) {
            RegisterLongButton(*_textView, item.UserName());
        }
        return;
    }
    _imageView = FindViewByName<ImageView>("icon_image_view");
    _cpImageView = FindViewByName<ImageView>("icon_cp_image_view");
    _cpLevelImageView = FindViewByName<ImageView>("cp_level_image_view");
    _textView = FindViewByName<TextView>("content_label");
    const std::string content = Shown(item.Content());
    if (_imageView) {
        _imageView->SetImageProvider(item.Icon());
    }
    if (_textView) {
        _textView->SetText(content);
    }
    // An item with a couple picture shows two extra pictures and shifts the text 55 pixels to make
    // room; such a line arms no long press, while other ordinary lines take one over their whole
    // area.
    if (const auto cpIcon = item.CpIcon()) {
        if (_cpImageView) {
            _cpImageView->SetImageProvider(cpIcon);
            _cpImageView->Root().SetStyle({.display = Platform::Display::Flex});
        }
        if (_cpLevelImageView) {
            _cpLevelImageView->SetAssetImage(fmt::format("Cp_cp_v{}", item.CpGrade().value_or(0)), nullptr,
                                             &AssetsManager::Instance().CommonPackage());
            _cpLevelImageView->Root().SetStyle({.display = Platform::Display::Flex});
        }
        if (_textView) {
            _textView->Root().SetStyle({.marginLeft = Platform::Length::Px(55)});
        }
    } else {
        RegisterLongButton(*this, item.UserName());
    }
    // Gift texts carry a sprite tag, for example; the extra space below applies only if a tag is
    // still there after the cut in `Shown`.
    if (_textView && content.find("<sprite=") != std::string::npos) {
        _textView->Root().SetStyle({.marginBottom = Platform::Length::Px(6)});
    }
}

void MultiLineMessageItemView::RegisterLongButton(View& view, std::string username) {
    if (username.empty()) {
        return;
    }
    _userName = std::move(username);
    view.Root().AddListener(PointerEventType::Down, [this](Platform::PointerEvent&) { StartPress(); });
    // `_pressed` is shared by the whole line, so one pair of root listeners is enough however
    // often this is called; both capture `this`, hence their removal in `Release`.
    if (const auto root = _root.lock(); root && _rootListeners.empty()) {
        const auto cancel = [this](Platform::PointerEvent&) { _pressed = false; };
        _rootListeners.push_back(root->AddListener(PointerEventType::Move, cancel));
        _rootListeners.push_back(root->AddListener(PointerEventType::Up, cancel));
    }
}

void MultiLineMessageItemView::StartPress() {
    _pressed = true;
    _lifetime.Start([this]() -> Task<> {
        co_await Delay(PressMinTime);
        // Still set only if no move or release cancelled the press during the wait; clearing it as
        // it is read keeps one press from mentioning twice.
        if (std::exchange(_pressed, false) && _mention) {
            // Called through a local copy, so that the function stays alive while it runs even if
            // the line is destroyed meanwhile.
            const auto mention = _mention;
            mention(MentionText(_userName));
        }
    });
}

// A second call has no effect, since the ids are cleared and the pointers reset; eviction calls
// it, and the destructor calls it again.
void MultiLineMessageItemView::Release() {
    if (const auto root = _root.lock()) {
        for (const int id : _rootListeners) {
            root->RemoveListener(id);
        }
    }
    _rootListeners.clear();
    for (auto* image : {&_imageView, &_cpImageView, &_cpLevelImageView, &_singerLevel, &_moneyLevel}) {
        if (*image) {
            (*image)->Destroy();
            image->reset();
        }
    }
    if (_textView) {
        _textView->Destroy();
        _textView.reset();
    }
}

}  // namespace Ulvane
