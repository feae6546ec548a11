/*
 * Shows a lyrics line as two stacked labels, the coloured one inside a container as wide as the
 * sung share, and sizes both to fit one row. Setting the text settles the shared singer type,
 * colours the row and refits it; setting the available width refits it too, so the two may come in
 * either order. Position, scale and weight are set from outside and kept for reading back.
 */
#include "room/music/views/LyricsItemView.h"

#include "platform/toolkit/Element.h"
#include "platform/toolkit/TextMeasurer.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

#include <array>

namespace Ulvane {
namespace {

using Platform::Length;

// Finds a marker anywhere in the text, not just at its start.
bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> markers) {
    for (const auto marker : markers) {
        if (text.find(marker) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

LyricsItemView::LyricsType LyricsItemView::lyricsType = LyricsItemView::LyricsType::Default;

Platform::Color LyricsItemView::ColorOf(LyricsType type) {
    switch (type) {
        case LyricsType::Singer2:
            return {1, 0.3F, 0, 1};
        case LyricsType::Chorus:
            return {0.28F, 0.92F, 0, 1};
        case LyricsType::Default:
        case LyricsType::Singer1:
            break;
    }
    return {0.25F, 0.84F, 0.94F, 1};
}

LyricsItemView::LyricsItemView(std::optional<std::string_view> assetBase) : View("layout_lyrics_item", assetBase) {
    lyricsType = LyricsType::Default;
    _lyricsLabel = FindViewByName<Label>("lyrics_label");
    _highlight = FindViewByName<View>("lyrics_highlight_label");
    _pill = FindViewByName<View>("lyrics_pill");
    _highlightLabel = FindViewByName<Label>("lyrics_highlight_text");
    // Going through the setters starts the row with its dark ground hidden and nothing sung.
    SetText("");
    SetProgress(0);
}

void LyricsItemView::SetText(std::string text) {
    if (text.empty()) {
        // Empty text ends the carry-over: after a "女：" line unmarked lines stay `Singer2`, until
        // some row is emptied.
        lyricsType = LyricsType::Default;
    } else if (ContainsAny(text, {"歌手1：", "男：", "歌手1:", "男:"})) {
        // The first matching group wins, so a line with both "男：" and "女：" counts as `Singer1`.
        lyricsType = LyricsType::Singer1;
    } else if (ContainsAny(text, {"歌手2：", "女：", "歌手2:", "女:"})) {
        lyricsType = LyricsType::Singer2;
    } else if (ContainsAny(text, {"合：", "合:"})) {
        lyricsType = LyricsType::Chorus;
    }
    // Kept per row, so a later change of the shared type does not recolour rows already filled.
    _highlightColor = ColorOf(lyricsType);
    if (_lyricsLabel) {
        _lyricsLabel->SetText(text);
    }
    if (_highlightLabel) {
        _highlightLabel->SetText(text);
        _highlightLabel->Root().SetStyle({.color = _highlightColor});
    }
    if (_pill) {
        _pill->Root().SetStyle({.display = text.empty() ? Platform::Display::None : Platform::Display::Flex});
    }
    // Moved last, since the labels and the ground above still read the text; the fit works from
    // the stored one.
    _text = std::move(text);
    Fit();
}

void LyricsItemView::SetAvailableWidth(float width) {
    // Compared before the new width is stored, or no change would ever show.
    const bool changed = width > 0 && width != _availableWidth;
    _availableWidth = width;
    // Fits before the maximum width is set, because a fresh style can make the first fit wait for
    // the next layout pass.
    Fit();
    if (changed && _lyricsLabel) {
        // A line too long even at the smallest size then overflows at its end only, instead
        // of growing past both edges of the view at the top row's scale.
        _lyricsLabel->Root().SetStyle({.maxWidth = Length::Px(width)});
    }
}

void LyricsItemView::Fit() {
    const auto* measurer = Window::Measurer();
    // Remembering the last text and width fitted spares the measuring when a caller repeats the
    // same width on every progress report.
    if (measurer == nullptr || !_lyricsLabel || _availableWidth <= 0 ||
        (_text == _fittedText && _availableWidth == _fittedWidth)) {
        return;
    }
    if (_baseFontSize <= 0) {
        // Styled by the first layout pass; until then the size is not known.
        if (_lyricsLabel->Root().NeedsStyle() && _fontSize <= 0) {
            return;
        }
        // Read once: later the label carries the size set below, and starting from that would keep
        // a short line as small as the long one before it.
        _baseFontSize = _lyricsLabel->Root().ComputedStyle().fontSize;
    }
    // Noted only after the early returns, so a fit put off for lack of a style is tried again.
    _fittedText = _text;
    _fittedWidth = _availableWidth;
    // Measured bold: a row turns bold when it reaches the top, and must not outgrow it then.
    auto style = _lyricsLabel->Root().ComputedStyle();
    style.fontWeight = Platform::FontWeight::Bold;
    style.whiteSpace = Platform::WhiteSpace::NoWrap;
    const auto widthAt = [&](float size) {
        style.fontSize = size;
        return measurer->Measure(_text, style, std::nullopt).width;
    };
    auto size = _baseFontSize;
    if (!_text.empty()) {
        // Text widths grow about in proportion to the size; half-pixel steps mend the rest.
        const auto natural = widthAt(size);
        if (natural > _availableWidth) {
            // With size 20, 300 available and a natural width of 410, the estimate 14.63 is
            // floored to 14.5. If that still measures too wide, the loop tries 14, 13.5 and so on,
            // stopping at 11.
            size = std::max(LegibleFontSize, std::floor(size * _availableWidth / natural * 2) / 2);
            while (size > LegibleFontSize && widthAt(size) > _availableWidth) {
                size = std::max(LegibleFontSize, size - 0.5F);
            }
        }
    }
    if (size == _fontSize) {
        return;
    }
    _fontSize = size;
    // Both labels need the same size, or the coloured text would not lie over the plain one.
    for (const auto& label : {_lyricsLabel, _highlightLabel}) {
        if (label) {
            label->Root().SetStyle({.fontSize = size});
        }
    }
}

void LyricsItemView::SetProgress(float percent) {
    _progress = percent;
    if (_highlight) {
        _highlight->Root().SetStyle({.width = Length::Percent(percent * 100)});
    }
}

void LyricsItemView::SetTranslateY(float y) {
    _translateY = y;
    Root().SetStyle({.translateY = Length::Px(y)});
}

void LyricsItemView::SetScale(float scale) {
    _scale = scale;
    Root().SetStyle({.scaleX = scale, .scaleY = scale});
}

void LyricsItemView::SetBold(bool bold) {
    _bold = bold;
    const auto weight = bold ? Platform::FontWeight::Bold : Platform::FontWeight::Normal;
    // The weight changes text widths, so both labels take it together.
    for (const auto& label : {_lyricsLabel, _highlightLabel}) {
        if (label) {
            label->Root().SetStyle({.fontWeight = weight});
        }
    }
}

}  // namespace Ulvane
