/*
 * Shows lyrics in three rows that take turns as top, bottom and hidden, chosen by the current line
 * modulo 3. Each progress report finds the line due, updates the countdown dots and the top row's
 * sung share, then asks for a move to that line. The next line slides in, while any other jump
 * places the rows at once. Apart from a reset, the current line changes only when a slide
 * completes or a jump is placed, so the rows keep their roles through an animation.
 */
#include "room/music/views/LyricsView.h"

#include "foundation/Async.h"
#include "foundation/NotificationCenter.h"
#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"
#include "ui/Animator.h"

namespace Ulvane {
namespace {

using Platform::Length;
using Platform::Visibility;

constexpr float TopScale = 1.5F;
constexpr float RowStep = LyricsItemView::Height;

}  // namespace

LyricsView::LyricsView(std::shared_ptr<Platform::Element> root, std::optional<std::string_view> rowAssetBase)
    : View(std::move(root)) {
    _dotView = FindViewByName<View>("dot_view");
    _scrollView = FindViewByName<ScrollView>("lyrics_scroll_view");
    for (std::size_t index = 0; index < _dots.size(); ++index) {
        // The layout's names count from 1: the dot at index 0 is "dot_view1".
        _dots[index] = FindViewByName<View>("dot_view" + std::to_string(index + 1));
    }
    for (auto& row : _rows) {
        row = std::make_shared<LyricsItemView>(rowAssetBase);
        if (_scrollView) {
            _scrollView->AddSubView(row);
        }
    }
}

std::string LyricsView::LineText(int line) const {
    // Rows also ask for lines past the end, since the last line still wants two after it; those
    // come out empty.
    if (line < 0 || static_cast<std::size_t>(line) >= _lyricsList.size()) {
        return "";
    }
    return _lyricsList[static_cast<std::size_t>(line)].lyrics;
}

void LyricsView::ResetModel(const LyricsModel& lyricsModel, bool showIndicator) {
    _lyricsModel = lyricsModel;
    // Filled before the reset, which writes the first three lines into the rows.
    _lyricsList = lyricsModel.lines;
    Reset(true);
    // The countdown has a lifetime of its own, which the reset leaves alone.
    _countdown.Clear();
    HideDots();
    _isShowIndicator = showIndicator;
}

void LyricsView::Reset(bool needSetText) {
    // A slide still running would finish over the fresh rows and leave the highlight on a
    // row that is no longer the top one.
    _lifetime.Clear();
    // Lowered by hand, since the cleared slide no longer completes; left up, it would block every
    // later move.
    _isAnimatorRunning = false;
    _currentLine = 0;
    _tempLine = 0;
    // Before the rows are restyled below, while their layout's font size can still be read.
    FitRows();
    for (std::size_t index = 0; index < _rows.size(); ++index) {
        auto& row = *_rows[index];
        row.SetScale(index == 0 ? TopScale : 1);
        row.SetTranslateY(0);
        row.SetProgress(0);
        row.SetBold(index == 0);
        // Emptying a row also returns the shared singer type to `Default`, so the new lines do not
        // take the previous song's colour.
        row.SetText("");
    }
    if (needSetText) {
        for (std::size_t index = 0; index < _rows.size() && index < _lyricsList.size(); ++index) {
            _rows[index]->SetText(_lyricsList[index].lyrics);
        }
    } else {
        // The list is the model's own: the presenter's model is emptied with it.
        _lyricsModel.reset();
        _lyricsList.Items().clear();
        _lyricsList = List<LyricsLineModel>();
    }
    NotificationCenter::Default().Post(std::string(LivebroadcastShowLyrics), needSetText);
}

void LyricsView::FitRows() {
    if (!_scrollView) {
        return;
    }
    // The top row is drawn enlarged, so every row fits at that scale and keeps its size
    // through the slide.
    const auto width = _scrollView->Root().LayoutRect().width / TopScale;
    // A scroll view 480 wide gives each row 320, which the top row's scale of 1.5 brings back to
    // 480.
    for (const auto& row : _rows) {
        row->SetAvailableWidth(width);
    }
}

void LyricsView::UpdateAudioProgress(std::int64_t progress) {
    // Before the first report the rows may not have been laid out.
    FitRows();
    if (!_lyricsModel || _lyricsList.empty()) {
        return;
    }
    const auto count = static_cast<int>(_lyricsList.size());
    // Stays at the count once every line is over, which moves the view on to an empty row.
    int target = count;
    for (int index = 0; index < count; ++index) {
        const auto& line = _lyricsList[static_cast<std::size_t>(index)];
        if (static_cast<std::int64_t>(line.start) + line.duration >= progress) {
            target = index;
            break;
        }
    }
    if (target < count) {
        const auto& line = _lyricsList[static_cast<std::size_t>(target)];
        if (_isShowIndicator) {
            const auto gap = line.start - progress;
            // Arms the dots while the line is still at least the offset away; the first report
            // within the offset then shows them, once. A line that follows closely never arms
            // them.
            if (progress >= 1 && gap >= StartIndicatorOffset) {
                _shouldShowIndicator = true;
            }
            if (gap <= StartIndicatorOffset && _shouldShowIndicator) {
                _shouldShowIndicator = false;
                ShowStartIndicator();
            }
        }
        // While a slide is still bringing the due line up, the old top row's share is left alone.
        if (target == _currentLine) {
            // Word times count from the start of their line.
            const auto rel = progress - line.start;
            const auto& words = line.words;
            for (std::size_t index = 0; index < words.size(); ++index) {
                const auto& word = words[index];
                // Skipping durations below 1 also keeps the division below from dividing by zero.
                if (word.duration >= 1 && word.start <= rel && rel <= word.start + word.duration) {
                    // Each word takes an equal share of the row, whatever its length: halfway
                    // through the third of four words gives (2 + 0.5) / 4 = 0.625. Between words
                    // nothing matches and the last share stays.
                    const double done = static_cast<double>(index) +
                                        static_cast<double>(rel - word.start) / static_cast<double>(word.duration);
                    UpdateLineProgress(static_cast<float>(done / static_cast<double>(words.size())));
                    break;
                }
            }
        }
    }
    SmoothNextLine(target);
}

void LyricsView::UpdateLineProgress(float percent) {
    GetTopView().SetProgress(percent);
}

void LyricsView::SmoothNextLine(int line) {
    // A request during a slide is dropped without being noted in `_tempLine`, so the next progress
    // report can ask again.
    if (_isAnimatorRunning || line == _tempLine) {
        return;
    }
    _tempLine = line;
    if (line == _currentLine) {
        return;
    }
    // Only the next line stands ready in the bottom row, so a seek or a skipped line cannot slide.
    if (line != _currentLine + 1) {
        PlaceAt(line);
        return;
    }
    auto top = _rows[static_cast<std::size_t>(_currentLine % 3)];
    auto bottom = _rows[static_cast<std::size_t>((_currentLine + 1) % 3)];
    auto hidden = _rows[static_cast<std::size_t>((_currentLine + 2) % 3)];
    bottom->SetBold(true);
    // Each frame is worked out from these starting places, so rounding does not add up over the
    // slide.
    const float topY = top->TranslateY();
    const float bottomY = bottom->TranslateY();
    const float hiddenY = hidden->TranslateY();
    _isAnimatorRunning = true;
    const int oldLine = _currentLine;
    Animator::OfFloat(0, 1,
                      [top, bottom, hidden, topY, bottomY, hiddenY](float v) {
                          top->SetTranslateY(topY - RowStep * v);
                          top->SetScale(TopScale - v / 3);
                          bottom->SetTranslateY(bottomY - RowStep * v);
                          bottom->SetScale(1 + 0.5F * v);
                          hidden->SetTranslateY(hiddenY - RowStep * v);
                      })
        ->SetDuration(SlideSeconds)
        .OnComplete([this, top, hidden, oldLine, line](Animator&) {
            // The old top row moves below the other two. Offsets count from its resting place, so
            // row 0 gets 64, row 1 gets 32 and row 2 gets 0, and each ends up at 64.
            top->SetTranslateY(2 * RowStep - RowStep * static_cast<float>(oldLine % 3));
            // The slide leaves this row at about 1.17, so the last step to 1 happens here.
            top->SetScale(1);
            top->SetProgress(0);
            top->SetBold(false);
            hidden->SetBold(false);
            _currentLine = line;
            top->SetText(LineText(line + 2));
            _isAnimatorRunning = false;
        })
        .Start(_lifetime);
}

void LyricsView::PlaceAt(int line) {
    // Set first, so that the rows looked up below are those of the new line.
    _currentLine = line;
    // Each row's place so that the top row of `line` stands at 0: rows rest 32 px apart.
    static constexpr std::array<std::array<float, 3>, 3> places{{
        {0, 0, 0},
        {2 * RowStep, -RowStep, -RowStep},
        {RowStep, RowStep, -2 * RowStep},
    }};
    const auto& place = places[static_cast<std::size_t>(line % 3)];
    for (std::size_t index = 0; index < _rows.size(); ++index) {
        _rows[index]->SetTranslateY(place[index]);
    }
    auto& top = GetTopView();
    top.SetScale(TopScale);
    top.SetProgress(0);
    top.SetBold(true);
    top.SetText(LineText(line));
    for (auto* row : {&GetBottomView(), &GetHiddenView()}) {
        row->SetScale(1);
        row->SetProgress(0);
        row->SetBold(false);
    }
    // Filled in line order after the top row, because a singer marker carries over to the rows
    // filled next.
    GetBottomView().SetText(LineText(line + 1));
    GetHiddenView().SetText(LineText(line + 2));
}

void LyricsView::SetLyricsWidth() {
    for (const auto& view : {_dotView, std::static_pointer_cast<View>(_scrollView)}) {
        if (view) {
            view->Root().SetStyle({.width = Length::Percent(65)});
        }
    }
}

int LyricsView::VisibleDots() const {
    int count = 0;
    for (const auto& dot : _dots) {
        // A dot without an inline visibility counts as visible.
        if (dot && dot->Root().InlineStyle().visibility.value_or(Visibility::Visible) == Visibility::Visible) {
            ++count;
        }
    }
    return count;
}

void LyricsView::HideDots() {
    for (const auto& dot : _dots) {
        if (dot) {
            dot->Root().SetStyle({.visibility = Visibility::Hidden});
        }
    }
}

void LyricsView::ShowStartIndicator() {
    // Ends a countdown still running, which would otherwise hide the dots lit below too early.
    _countdown.Clear();
    for (const auto& dot : _dots) {
        if (dot) {
            dot->Root().SetStyle({.visibility = Visibility::Visible});
        }
    }
    _countdown.Start([this]() -> Task<> {
        try {
            // The last dot goes out first; a missing dot still takes its wait, so the countdown
            // keeps its length.
            for (auto dot = _dots.rbegin(); dot != _dots.rend(); ++dot) {
                co_await Delay(1);
                if (*dot) {
                    (*dot)->Root().SetStyle({.visibility = Visibility::Hidden});
                }
            }
        } catch (const std::exception& error) {
            Platform::Log::Error("lyrics countdown failed: {}", error.what());
            // A countdown that fails hides every dot rather than leaving some lit.
            HideDots();
        }
    });
}

}  // namespace Ulvane
