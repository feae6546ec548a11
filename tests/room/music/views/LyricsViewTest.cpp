/*
 * Plays lyrics through a real LyricsView and reads back its rows. Each test hands over a model
 * with ResetModel(), reports audio positions in milliseconds with UpdateAudioProgress(), and where
 * something moves lets frames pass with Run(); audio position and frame time are moved separately.
 * Three row objects take turns as top, bottom and hidden row, which is why the tests ask for a row
 * by its part or compare addresses. The model built in SetUp() has a silence from 5000 to 12,000
 * ms, which the countdown needs.
 */
#include "room/music/views/LyricsView.h"

#include "platform/engine/EngineFixture.h"
#include "platform/render/Canvas.h"
#include "platform/toolkit/Element.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "support/TreePaths.h"
#include "ui/LayoutTexts.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Ulvane::Testing {
namespace {

std::string Source(const std::string& relative) {
    std::ifstream in(Testing::SourceFolder() / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Word starts count from the start of the line, not of the song. The duration is split evenly with
// integer division: 2000 ms over four words gives 500 each, whatever their starts say. No words
// gives 0 and avoids dividing by zero.
LyricsLineModel Line(int start, int duration, std::vector<std::pair<int, std::string>> words) {
    LyricsLineModel line{.start = start, .duration = duration};
    const int each = words.empty() ? 0 : duration / static_cast<int>(words.size());
    for (auto& [at, text] : words) {
        line.lyrics += text;
        line.words.push_back({.start = at, .duration = each, .word = text});
    }
    return line;
}

// The song screen's layout, as the package holds it, with the real theme, painted at 2×.
class LyricsViewTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Theme and layouts are registered before the View is made, which asks for its layout by
        // name, without the "GUI_" prefix used here.
        layouts.AddSheet("theme", Source("src/app/resources/theme.css"));
        for (const char* name : {"layout_lyrics_item", "layout_song_view_controller"}) {
            layouts.Add(LayoutPackage::Default, std::string("GUI_") + name,
                        Source(std::string("content/DefaultPackage/layouts/") + name + ".xml"));
        }
        screen = std::make_shared<View>("layout_song_view_controller", std::nullopt);
        screen->Root().SetStyle({.flexGrow = 1.0F});
        panel.Root().SetStyle({.flexDirection = Platform::FlexDirection::Column,
                               .backgroundColor = Platform::Color{0.12F, 0.08F, 0.09F, 1}});
        panel.Root().Add(screen->RootPointer());
        lyrics = std::make_shared<LyricsView>(screen->Root().FindByName("lyrics")->shared_from_this());
        model.lines = List<LyricsLineModel>{
            Line(1000, 2000, {{0, "月"}, {500, "光"}, {1000, "照"}, {1500, "窗"}}),
            Line(3000, 2000, {{0, "风"}, {1000, "轻"}}),
            Line(12'000, 2000, {{0, "男："}, {1000, "远方"}}),
            Line(14'000, 2000, {{0, "女："}, {1000, "归来"}}),
        };
    }
    void TearDown() override {
        lyrics.reset();
        screen.reset();
        EngineTest::TearDown();
    }
    // Frames of 1/30 s for `seconds`.
    void Run(double seconds) { Steps(static_cast<int>(seconds * 30 + 0.5)); }
    // Paints, and keeps the picture when ULVANE_SHOTS names a folder.
    void Shot(const std::string& name) {
        panel.Update();
        painter.Paint(panel);
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            EXPECT_TRUE(painter.Target().WritePng(std::filesystem::path(folder) / (name + ".png")));
        }
    }

    LayoutTexts layouts;
    Platform::PangoTextMeasurer measurer;
    Platform::Panel panel{375, 260, &measurer};
    Platform::Painter painter{2};
    std::shared_ptr<View> screen;
    std::shared_ptr<LyricsView> lyrics;
    LyricsModel model;
};

TEST_F(LyricsViewTest, TheSungPartGrowsWordByWordAndTheNextLineSlidesUp) {
    lyrics->ResetModel(model, false);
    EXPECT_EQ(lyrics->GetTopView().Text(), "月光照窗");
    EXPECT_EQ(lyrics->GetBottomView().Text(), "风轻");
    EXPECT_EQ(lyrics->GetHiddenView().Text(), "男：远方");

    lyrics->UpdateAudioProgress(1000 + 750);  // halfway through the second of four words
    EXPECT_FLOAT_EQ(lyrics->GetTopView().Progress(), 1.5F / 4);
    Shot("lyrics_singing");

    // Kept by address: the row that is on top now must come back as the hidden one, reused and not
    // made anew.
    auto& first = lyrics->GetTopView();
    lyrics->UpdateAudioProgress(3100);
    EXPECT_TRUE(lyrics->IsAnimatorRunning());
    lyrics->UpdateAudioProgress(3200);  // ignored while sliding
    Run(0.6);
    EXPECT_FALSE(lyrics->IsAnimatorRunning());
    EXPECT_EQ(lyrics->currentLine(), 1);
    EXPECT_EQ(lyrics->GetTopView().Text(), "风轻");
    EXPECT_FLOAT_EQ(lyrics->GetTopView().Scale(), 1.5F);
    EXPECT_TRUE(lyrics->GetTopView().IsBold());
    EXPECT_EQ(&lyrics->GetHiddenView(), &first);
    // This row rests first in the column, so the third place is two heights of 32 below its own:
    // 64.
    EXPECT_FLOAT_EQ(first.TranslateY(), 64);
    EXPECT_EQ(first.Text(), "女：归来");
    EXPECT_FLOAT_EQ(first.Progress(), 0);
    Shot("lyrics_next_line");
}

TEST_F(LyricsViewTest, AJumpPlacesTheRowsAtOnce) {
    lyrics->ResetModel(model, false);
    // Two lines forward, two back, then past the last line, which ends at 16,000: there the index
    // is 4, the number of lines, and the top and bottom rows are empty. None of these moves goes
    // to the very next line, so nothing slides.
    for (const auto& [position, line, top, bottom] : std::vector<std::tuple<int, int, std::string, std::string>>{
             {12'500, 2, "男：远方", "女：归来"}, {1500, 0, "月光照窗", "风轻"}, {20'000, 4, "", ""}}) {
        lyrics->UpdateAudioProgress(position);
        EXPECT_FALSE(lyrics->IsAnimatorRunning()) << position;
        EXPECT_EQ(lyrics->currentLine(), line) << position;
        EXPECT_EQ(lyrics->GetTopView().Text(), top) << position;
        EXPECT_EQ(lyrics->GetBottomView().Text(), bottom) << position;
        // Rows rest 32 units apart in their order; the placed ones stand at 0, 32 and 64.
        for (std::size_t index = 0; index < 3; ++index) {
            const auto& row = *lyrics->Rows()[index];
            const float shown = LyricsItemView::Height * static_cast<float>(index) + row.TranslateY();
            // Rows are matched by address, since their order in Rows() says nothing of the part
            // they play now.
            const float wanted = &row == &lyrics->GetTopView()      ? 0
                                 : &row == &lyrics->GetBottomView() ? LyricsItemView::Height
                                                                    : 2 * LyricsItemView::Height;
            EXPECT_FLOAT_EQ(shown, wanted) << position << " row " << index;
        }
    }
}

TEST_F(LyricsViewTest, SingerMarkersColourTheirLinesAndTheOnesAfter) {
    lyrics->ResetModel(model, false);
    lyrics->UpdateAudioProgress(12'500);
    EXPECT_EQ(lyrics->GetTopView().HighlightColor(), LyricsItemView::ColorOf(LyricsItemView::LyricsType::Singer1));
    EXPECT_EQ(lyrics->GetBottomView().HighlightColor(), LyricsItemView::ColorOf(LyricsItemView::LyricsType::Singer2));
    LyricsItemView row;
    row.SetText("合：一起");
    row.SetText("没有标记");
    EXPECT_EQ(row.HighlightColor(), LyricsItemView::ColorOf(LyricsItemView::LyricsType::Chorus));
}

TEST_F(LyricsViewTest, TheCountdownShowsFourDotsBeforeALineAfterASilence) {
    lyrics->ResetModel(model, true);
    lyrics->UpdateAudioProgress(4000);
    lyrics->UpdateAudioProgress(5100);  // line 2 starts 6.9 s later: armed
    EXPECT_EQ(lyrics->VisibleDots(), 0);
    lyrics->UpdateAudioProgress(7000);  // 5 s before it
    EXPECT_EQ(lyrics->VisibleDots(), 4);
    Shot("lyrics_countdown");
    // No position is reported from here on: the dots go out by frame time alone, about one a
    // second, and none is left after 4.05 s in all.
    Run(1.05);
    EXPECT_EQ(lyrics->VisibleDots(), 3);
    Run(3);
    EXPECT_EQ(lyrics->VisibleDots(), 0);

    lyrics->ResetModel(model, false);
    lyrics->UpdateAudioProgress(5100);
    lyrics->UpdateAudioProgress(7000);
    EXPECT_EQ(lyrics->VisibleDots(), 0) << "not allowed for this model";
}

TEST_F(LyricsViewTest, ANewModelDuringASlideStartsCleanAndItsLinesAreSungAndSlide) {
    lyrics->ResetModel(model, false);
    lyrics->UpdateAudioProgress(3100);
    ASSERT_TRUE(lyrics->IsAnimatorRunning());
    // The next song's lyrics arrive while the rows still slide; the old slide must not finish
    // over them.
    lyrics->ResetModel(model, false);
    EXPECT_FALSE(lyrics->IsAnimatorRunning());
    // Long enough for the old slide to have ended, so anything it still did to the rows would show
    // below.
    Run(0.6);
    EXPECT_EQ(lyrics->currentLine(), 0);
    EXPECT_EQ(lyrics->GetTopView().Text(), "月光照窗");
    EXPECT_EQ(lyrics->GetBottomView().Text(), "风轻");
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_FLOAT_EQ(lyrics->Rows()[index]->TranslateY(), 0) << index;
    }
    lyrics->UpdateAudioProgress(1000 + 750);
    EXPECT_FLOAT_EQ(lyrics->GetTopView().Progress(), 1.5F / 4) << "the first line is highlighted";
    lyrics->UpdateAudioProgress(3100);
    Run(0.6);
    EXPECT_EQ(lyrics->currentLine(), 1);
    // 1000 ms into a line of two 1000 ms words: one of two is sung, so 0.5.
    lyrics->UpdateAudioProgress(4000);
    EXPECT_FLOAT_EQ(lyrics->GetTopView().Progress(), 0.5F) << "and so is the next";
}

// Catalogue lines can be far longer than a phone is wide; the row keeps to one line that shows
// whole, and its sung share stays the share of the text.
TEST_F(LyricsViewTest, ALineWiderThanItsRowIsShrunkToFitDownToALegibleSize) {
    Window::SetTextMeasurer(&measurer);
    panel.Update();
    const std::string longLine = "我们一起走过春夏秋冬看过山川湖海";
    std::string endless;
    for (int i = 0; i < 8; ++i) {
        endless += longLine;
    }
    model.lines = List<LyricsLineModel>{Line(0, 1000, {{0, "短句"}}), Line(1000, 1000, {{0, longLine}}),
                                        Line(2000, 1000, {{0, endless}}), Line(3000, 1000, {{0, "又短"}})};
    lyrics->ResetModel(model, false);
    EXPECT_LT(lyrics->GetBottomView().FontSize(), 15.0F) << "fitted at once, before any report";
    auto& scroll = *screen->Root().FindByName("lyrics_scroll_view");
    // Returns the label's font size and whether the scaled text ends inside the scroll view. Calls
    // must go through the lines in order, so that each is one step on from the last and 0.6 s lets
    // its slide finish.
    const auto check = [&](int line, const std::string& text) -> std::pair<float, bool> {
        SCOPED_TRACE(line);
        lyrics->UpdateAudioProgress(line * 1000 + 10);
        Run(0.6);
        panel.Update();
        auto& top = lyrics->GetTopView();
        EXPECT_EQ(top.Text(), text);
        const auto& label = top.Root().FindByName("lyrics_label")->ComputedStyle();
        const auto& sung = top.Root().FindByName("lyrics_highlight_text")->ComputedStyle();
        EXPECT_EQ(sung.fontSize, label.fontSize) << "the sung part must cover the same text";
        const auto shown = top.Root().FindByName("lyrics_label")->ScreenRect();
        const auto view = scroll.ScreenRect();
        EXPECT_GE(shown.x, view.x - 0.5F) << "the start of the line shows";
        EXPECT_LE(shown.height, LyricsItemView::Height * 1.5F + 0.5F) << "one row";
        // Measured at the label's own size, then multiplied by the 1.5 scale of the top row; the
        // half unit below allows for rounding.
        const auto width = measurer.Measure(text, label, std::nullopt).width * 1.5F;
        return std::pair(label.fontSize, shown.x + width <= view.x + view.width + 0.5F);
    };
    EXPECT_EQ(check(0, "短句"), std::pair(15.0F, true));
    const auto [shrunk, fits] = check(1, longLine);
    EXPECT_LT(shrunk, 15.0F);
    EXPECT_GE(shrunk, LyricsItemView::LegibleFontSize);
    EXPECT_TRUE(fits);
    Shot("lyrics_long_line");
    // 128 characters do not fit even at the smallest legible size, so shrinking stops there and
    // the end of the line runs out of view.
    EXPECT_EQ(check(2, endless), std::pair(LyricsItemView::LegibleFontSize, false));
    EXPECT_EQ(check(3, "又短"), std::pair(15.0F, true)) << "a row shrunk once grows back";
    // The measurer is a member of this fixture, so the window must let go of it before the test
    // object is destroyed.
    Window::SetTextMeasurer(nullptr);
}

TEST_F(LyricsViewTest, AnEmptiedViewForgetsTheModelsLines) {
    lyrics->ResetModel(model, false);
    lyrics->Reset(false);
    EXPECT_TRUE(model.lines.empty()) << "the list is shared with the presenter's model";
    lyrics->UpdateAudioProgress(3100);
    EXPECT_EQ(lyrics->currentLine(), 0);
    EXPECT_EQ(lyrics->GetTopView().Text(), "");
}

}  // namespace
}  // namespace Ulvane::Testing
