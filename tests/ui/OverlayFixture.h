#pragma once
#include "LayoutTexts.h"
#include "foundation/FakeHostServices.h"
#include "foundation/ThreadUtils.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/Panel.h"
#include "ui/Window.h"

#include <memory>

namespace Ulvane::Testing {

// The common package's popup layouts, written small.
constexpr const char* AlertLayout = R"(<Layout>
  <Box name="alert_dialog" style="width: 280px; height: 150px">
    <Label name="title_label"/>
    <Label name="content_label"/>
    <Box style="position: absolute; left: 0; right: 0; bottom: 0; height: 50px">
      <Button name="left_button" style="position: absolute; left: 0; right: 50%; top: 0; bottom: 0"/>
      <Box name="v_sep" style="position: absolute; left: 50%; width: 1px; top: 0; bottom: 0"/>
      <Button name="right_button" style="position: absolute; left: 50%; right: 0; top: 0; bottom: 0"/>
    </Box>
  </Box>
</Layout>)";
constexpr const char* ToastLayout = R"(<Layout><Label name="content" style="height: 40px; width: 120px"/></Layout>)";
constexpr const char* LoadingLayout =
    R"(<Layout><Box><Box name="image" style="width: 72px; height: 72px"/><Label name="tips"/></Box></Layout>)";

// An engine on the manual clock with the main-thread queue's drainer and one open window of
// 480 by 1040 units (the layouts above, and the screen layout, as texts).
class OverlayTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        while (ThreadUtils::GetMainThreadAction()) {
        }
        ThreadUtils::Setup();
        Window::ResetProcessState();
        Window::SetScreen({.pixelWidth = 1260, .pixelHeight = 2730, .dpi = 420});
        engine->GetResources().Register("PanelSettings", R"({"referenceDpi": 160})");
        layouts.Add(LayoutPackage::Default, "GUI_layout_screen", R"(<Layout><Box name="content"/></Layout>)");
        layouts.Add(LayoutPackage::Common, "GUI_layout_alertview", AlertLayout);
        layouts.Add(LayoutPackage::Common, "GUI_layout_toast", ToastLayout);
        layouts.Add(LayoutPackage::Common, "GUI_layout_loading_view", LoadingLayout);
    }
    void TearDown() override {
        Window::ResetProcessState();
        Window::SetScreen({});
        EngineTest::TearDown();
    }
    Window& Open(std::shared_ptr<ViewController> root = nullptr) {
        auto& opened = Window::Create();
        opened.SetRootViewController(std::move(root));
        opened.Activate();
        window = &opened;
        return opened;
    }
    Platform::Element& Top() { return *window->RootElement(); }
    // A tap at the middle of what `element` shows (its layout box, moved by its translate).
    void Tap(float x, float y) {
        window->Document()->SendPointer(Platform::PointerEventType::Down, x, y);
        window->Document()->SendPointer(Platform::PointerEventType::Up, x, y);
    }
    void Tap(Platform::Element& element) {
        window->Document()->Update();
        const auto rect = element.ScreenRect();
        Tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    // Steps frames of 1/30 s until `seconds` have passed since the call.
    void Run(double seconds) {
        const double end = clock.Now() + seconds;
        while (clock.Now() + 1e-9 < end) {
            Step();
        }
    }

    Testing::FakeHostServices host;
    Testing::LayoutTexts layouts;
    Window* window = nullptr;
};

}  // namespace Ulvane::Testing
