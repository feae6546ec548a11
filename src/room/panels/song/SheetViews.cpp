/*
 * Holds the small view operations behind the song sheets: style switches, click handlers,
 * pictures, tab pages, the rounded root and the keyword keyboard. No state is kept between calls;
 * what must outlast a call is captured by the handler or callback registered in it.
 */
#include "room/panels/song/SheetViews.h"

#include "platform/toolkit/PointerEvent.h"
#include "ui/NoImageProvider.h"
#include "ui/Toast.h"
#include "ui/Window.h"

#include <functional>

namespace Ulvane {

// None takes the element out of the layout, while SetVisible only hides it and keeps its space.
// Showing writes Flex, whatever display the element had before.
void SheetViews::SetDisplayed(View& view, bool displayed) {
    view.Root().SetStyle({.display = displayed ? Platform::Display::Flex : Platform::Display::None});
}

void SheetViews::SetVisible(View& view, bool visible) {
    view.Root().SetStyle({.visibility = visible ? Platform::Visibility::Visible : Platform::Visibility::Hidden});
}

void SheetViews::SetTextColor(View& view, Platform::Color color) {
    view.Root().SetStyle({.color = color});
}

void SheetViews::OnTap(View& view, std::function<void()> action) {
    view.Root().AddListener(Platform::PointerEventType::Click,
                            [action = std::move(action)](Platform::PointerEvent& event) {
                                event.StopPropagation();
                                // The listener owns the captured action, so the stack copy keeps
                                // the function and its captures alive until run() returns.
                                const auto run = action;  // the action may destroy the element
                                run();
                            });
}

void SheetViews::ShowPicture(ImageView& view, const std::string& url) {
    if (url.empty()) {
        view.SetImageProvider(std::make_shared<NoImageProvider>());
    } else {
        view.SetImage(url);
    }
}

void SheetViews::AddTabPage(View& container, View& page) {
    // Absolute at (0, 0), the pages of one container lie on top of each other, so the caller must
    // display one at a time.
    page.SetAbsolutePosition();
    page.Root().SetStyle({.left = Platform::Length::Px(0), .top = Platform::Length::Px(0)});
    SetDisplayed(page, false);
    container.AddSubView(page);
}

std::shared_ptr<Platform::Element> SheetViews::SheetRoot(float heightPercent, float heightPx) {
    auto root = Platform::Element::Create();
    constexpr float radius = 15;
    // A positive heightPx wins: SheetRoot(65) is 65 % high, SheetRoot(65, 400) is 400 px. Hidden
    // overflow clips the content to the rounded top corners.
    root->SetStyle({.width = Platform::Length::Percent(100),
                    .height = heightPx > 0 ? Platform::Length::Px(heightPx) : Platform::Length::Percent(heightPercent),
                    .borderTopLeftRadius = radius,
                    .borderTopRightRadius = radius,
                    .overflow = Platform::Overflow::Hidden});
    root->AddClass("sheet");
    return root;
}

void SheetViews::AskKeyword(const std::weak_ptr<LiveData<std::string>>& keyword, int limit) {
    auto* window = Window::Current();
    const auto shown = keyword.lock();
    if (window == nullptr || !shown) {
        return;
    }
    // The callback captures only the weak pointer, so an open keyboard does not keep the keyword
    // alive.
    window->ShowKeyboard(
        shown->Value(), limit,
        [keyword](const std::string& text) {
            if (text.empty()) {
                Toast::Show("请输入歌曲名字!");
                return;
            }
            if (const auto target = keyword.lock()) {
                target->Post(text);
            }
        },
        nullptr);
}

}  // namespace Ulvane
