#include "room/music/views/LyricsItemView.h"

#include "platform/toolkit/Element.h"

#include <array>

namespace Ulvane {
namespace {

using Platform::Length;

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
    _highlightLabel = FindViewByName<Label>("lyrics_highlight_text");
    SetText("");
    SetProgress(0);
}

void LyricsItemView::SetText(std::string text) {
    if (text.empty()) {
        lyricsType = LyricsType::Default;
    } else if (ContainsAny(text, {"歌手1：", "男：", "歌手1:", "男:"})) {
        lyricsType = LyricsType::Singer1;
    } else if (ContainsAny(text, {"歌手2：", "女：", "歌手2:", "女:"})) {
        lyricsType = LyricsType::Singer2;
    } else if (ContainsAny(text, {"合：", "合:"})) {
        lyricsType = LyricsType::Chorus;
    }
    _highlightColor = ColorOf(lyricsType);
    if (_lyricsLabel) {
        _lyricsLabel->SetText(text);
    }
    if (_highlightLabel) {
        _highlightLabel->SetText(text);
        _highlightLabel->Root().SetStyle({.color = _highlightColor});
    }
    _text = std::move(text);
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
    for (const auto& label : {_lyricsLabel, _highlightLabel}) {
        if (label) {
            label->Root().SetStyle({.fontWeight = weight});
        }
    }
}

}  // namespace Ulvane
