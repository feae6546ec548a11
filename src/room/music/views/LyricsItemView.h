#pragma once
#include "platform/render/Color.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ulvane {

// One row of the lyrics: the whole line, and over it the part already sung in the singer's
// colour, clipped to its width. The singer type is read from markers in the line ("男：",
// "女：", "合：" and the like) and carries over to unmarked lines; it is one value for every row
// of every lyrics view, so the order in which rows are filled decides their colours.
// Main thread only.
class LyricsItemView : public View {
public:
    enum class LyricsType { Default = 0, Singer1 = 1, Singer2 = 2, Chorus = 3 };
    static constexpr float Height = 32;  // the rows' distance, which the slide moves by
    // The smallest font size a line is shrunk to; a line still too wide is cut at its end.
    static constexpr float LegibleFontSize = 11;

    // The row from "layout_lyrics_item" of the layout group `assetBase` (none: the default);
    // resets the shared singer type to `Default`.
    explicit LyricsItemView(std::optional<std::string_view> assetBase = std::nullopt);

    // Both texts; updates the shared singer type and gives this row its colour.
    void SetText(std::string text);
    const std::string& Text() const { return _text; }
    // The width a row may take at scale 1, in layout units (0: not laid out yet). A line wider
    // than that is set smaller, down to `LegibleFontSize`, so that it stays one row and the
    // sung share of the row stays the sung share of the text.
    void SetAvailableWidth(float width);
    float FontSize() const { return _fontSize; }
    // 0..1 of the row, as the sung part.
    void SetProgress(float percent);
    float Progress() const { return _progress; }
    // The row's place below its resting point, its scale and weight.
    void SetTranslateY(float y);
    float TranslateY() const { return _translateY; }
    void SetScale(float scale);
    float Scale() const { return _scale; }
    void SetBold(bool bold);
    bool IsBold() const { return _bold; }
    Platform::Color HighlightColor() const { return _highlightColor; }

    static LyricsType CurrentLyricsType() { return lyricsType; }
    static Platform::Color ColorOf(LyricsType type);

private:
    static LyricsType lyricsType;  // NOLINT(readability-identifier-naming)

    // Sets both labels at the size that fits the text into the available width.
    void Fit();

    std::shared_ptr<Label> _lyricsLabel;
    std::shared_ptr<View> _highlight;
    std::shared_ptr<View> _pill;  // the dark ground behind a line; none for an empty row
    std::shared_ptr<Label> _highlightLabel;
    std::string _text;
    float _progress = 0;
    float _translateY = 0;
    float _scale = 1;
    bool _bold = false;
    float _availableWidth = 0;
    float _baseFontSize = 0;  // the layout's size, read once it is styled
    float _fontSize = 0;      // as set; 0 until the first fit
    std::string _fittedText;
    float _fittedWidth = -1;
    Platform::Color _highlightColor;
};

}  // namespace Ulvane
