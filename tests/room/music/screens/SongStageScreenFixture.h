#pragma once
#include "room/music/stage/SongStageFixture.h"

#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "platform/toolkit/PointerEvent.h"
#include "room/music/ISongSheetFactory.h"
#include "support/TreePaths.h"
#include "ui/BaseViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/LayoutTexts.h"
#include "ui/View.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Testing {

// A file of the source tree, as text.
inline std::string Source(const std::string& relative) {
    std::ifstream in(Testing::SourceFolder() / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sheets that name what was asked for, in their element's name; `last` is the newest.
class FakeSheets final : public ISongSheetFactory {
public:
    std::shared_ptr<BottomPopupView> SongList(SongSheetTab tab) override {
        return Sheet("sheet_songs_" + std::to_string(static_cast<int>(tab)));
    }
    std::shared_ptr<BottomPopupView> AudioEffect() override { return Sheet("sheet_audio"); }
    std::shared_ptr<BottomPopupView> SongFeedback() override { return Sheet("sheet_feedback"); }

    std::vector<std::string> made;
    std::weak_ptr<BottomPopupView> last;

private:
    std::shared_ptr<BottomPopupView> Sheet(std::string name) {
        made.push_back(name);
        auto content = Platform::Element::Create();
        content->SetName(std::move(name));
        content->SetStyle({.height = Platform::Length::Px(200)});
        auto sheet = std::make_shared<BottomPopupView>(content);
        last = sheet;
        return sheet;
    }
};

// The room's main screen, as far as the song stage sees it: the parent whose sheets open.
class MainScreen final : public BaseViewController {
public:
    MainScreen() { SetContentView(std::make_shared<View>()); }
};

// A song stage screen's world: the stage's managers, an engine and a phone screen of 360 by
// 780 units painted at 2×, stepped a frame at a time on the manual clock. Tests add their
// layouts and drop their screen before `TearDown`.
class SongStageScreenFixture : public SongStageFixture {
protected:
    void SetUp() override {
        SongStageFixture::SetUp();
        Platform::MainScheduler::Instance().Reset();
        clock.Advance(100);
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{});
        layouts.AddSheet("theme", Source("src/app/resources/theme.css"));
    }
    void TearDown() override {
        Drop();
        engine.reset();
        Platform::MainScheduler::Instance().Reset();
        SongStageFixture::TearDown();
    }

    void Frame() {
        clock.Advance(1.0 / 30);
        engine->Frame();
        panel.Step(1.0 / 30);
        panel.Update();
    }
    void Run(double seconds) {
        for (double ran = 0; ran < seconds - 1e-9; ran += 1.0 / 30) {
            Frame();
        }
    }
    Platform::Element& Find(std::string_view name) {
        auto* element = panel.Root().FindByName(name);
        EXPECT_NE(element, nullptr) << name;
        return *element;
    }
    std::string TextOf(std::string_view name) { return Find(name).Text(); }
    bool Shown(std::string_view name) {
        panel.Update();
        const auto& element = Find(name);
        return element.IsDisplayed() && element.IsVisible() && element.LayoutRect().height > 0;
    }
    void Tap(std::string_view name) {
        panel.Update();
        const auto rect = Find(name).ScreenRect();
        const float x = rect.x + rect.width / 2;
        const float y = rect.y + rect.height / 2;
        panel.SendPointer(Platform::PointerEventType::Down, x, y);
        panel.SendPointer(Platform::PointerEventType::Up, x, y);
        Frame();
    }
    // Paints, and keeps the picture when ULVANE_SHOTS names a folder.
    void Shot(const std::string& name) {
        panel.Update();
        painter.Paint(panel);
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            EXPECT_TRUE(painter.Target().WritePng(std::filesystem::path(folder) / (name + ".png")));
        }
    }

    std::unique_ptr<Platform::Engine> engine;
    LayoutTexts layouts;
    Platform::PangoTextMeasurer measurer;
    Platform::Panel panel{360, 780, &measurer};
    Platform::Painter painter{2};
};

}  // namespace Ulvane::Testing
