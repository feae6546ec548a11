#pragma once
#include "platform/base/Lifetime.h"
#include "room/music/LyricsModel.h"
#include "room/music/views/LyricsItemView.h"
#include "ui/ScrollView.h"
#include "ui/View.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Ulvane {

// The song stage's lyrics: three rows turning as a ring. The top row holds the line being sung,
// enlarged and bold, its sung part highlighted word by word; the next line stands under it; the
// line after that waits out of sight. A line change slides the rows up one row in 0.5 s. Four
// dots count down the last seconds before a line that follows a long silence, when allowed.
// Wraps the screen's element "lyrics" (children "dot_view", "lyrics_scroll_view" and
// "dot_view1" to "dot_view4"); lives as long as its screen. Main thread only.
class LyricsView : public View {
public:
    static constexpr std::int64_t StartIndicatorOffset = 5000;  // ms before a line
    static constexpr double SlideSeconds = 0.5;
    static constexpr std::string_view LivebroadcastShowLyrics = "LivebroadcastShowLyrics";

    // `rowAssetBase` is the layout group of the rows: none for the karaoke room, "Live" for the
    // live room's view.
    explicit LyricsView(std::shared_ptr<Platform::Element> root,
                        std::optional<std::string_view> rowAssetBase = std::nullopt);

    // Shows `lyricsModel` from its first line, sharing its line list; countdowns only with
    // `showIndicator`.
    void ResetModel(const LyricsModel& lyricsModel, bool showIndicator);
    // Back to line 0: `needSetText` fills the rows from the model, false empties the view and
    // the shown model's line list.
    void Reset(bool needSetText);
    // Follows a play position in ms.
    void UpdateAudioProgress(std::int64_t progress);
    // The top row's sung part, 0..1.
    void UpdateLineProgress(float percent);
    // Brings `line` to the top: sliding to the next line, placing the rows at once otherwise.
    void SmoothNextLine(int line);
    // The countdown row and the rows 65 % of their parent wide.
    void SetLyricsWidth();

    int currentLine() const { return _currentLine; }  // NOLINT(readability-identifier-naming)
    bool IsAnimatorRunning() const { return _isAnimatorRunning; }
    bool IsCountingDown() const { return _countdown.RunningTasks() > 0; }
    const std::array<std::shared_ptr<LyricsItemView>, 3>& Rows() const { return _rows; }
    LyricsItemView& GetTopView() const { return *_rows[static_cast<std::size_t>(_currentLine % 3)]; }
    LyricsItemView& GetBottomView() const { return *_rows[static_cast<std::size_t>((_currentLine + 1) % 3)]; }
    LyricsItemView& GetHiddenView() const { return *_rows[static_cast<std::size_t>((_currentLine + 2) % 3)]; }
    // The dots shown now, of four.
    int VisibleDots() const;

private:
    // Tells the rows how wide the view lets them be.
    void FitRows();
    std::string LineText(int line) const;
    void ShowStartIndicator();
    void HideDots();
    void PlaceAt(int line);

    std::shared_ptr<View> _dotView;
    std::shared_ptr<ScrollView> _scrollView;
    std::array<std::shared_ptr<View>, 4> _dots;
    std::array<std::shared_ptr<LyricsItemView>, 3> _rows;
    int _currentLine = 0;
    int _tempLine = 0;
    List<LyricsLineModel> _lyricsList;
    std::optional<LyricsModel> _lyricsModel;
    bool _isAnimatorRunning = false;
    bool _isShowIndicator = false;
    bool _shouldShowIndicator = false;
    Platform::Lifetime _countdown;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
