/*
 * Turns one requested picture of the rendered screen into PNG bytes. After a rendering,
 * OnPostRender takes the waiting action, has the installed reader fetch the screen, lets Cut copy
 * the rectangle chosen by PictureRect, and passes the encoded result on. Without a waiting action
 * it does nothing. The reader is shared by all instances and has to be installed before a picture
 * can succeed.
 */
#include "stage3d/editor/FaceScreenShot.h"

#include "platform/base/Log.h"
#include "platform/engine/TemplateFields.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"

#include <algorithm>
#include <utility>

namespace Ulvane {

namespace {

FaceScreenShot::ScreenReader& Reader() {
    static FaceScreenShot::ScreenReader reader;
    return reader;
}

constexpr std::uint32_t Black = 0xFF000000U;

}  // namespace

void FaceScreenShot::ReadFields(const Platform::TemplateFields& fields) {
    isFace = fields.Bool("isFace", true);
}

void FaceScreenShot::SetScreenReader(ScreenReader reader) {
    Reader() = std::move(reader);
}

// On a 1080 by 1920 screen the face square is x 108, y 1080 and 864 each way, so it ends 24 pixels
// above the screen. The other rectangle is y 960, height 960, which Cut reads as screen rows 0 to
// 959.
FaceScreenShot::PixelRect FaceScreenShot::PictureRect(int width, int height, bool face) {
    if (face) {
        // Fractions are cut off, as the picture's size is.
        return {.x = static_cast<int>(0.1 * width),
                .y = width,
                .width = static_cast<int>(0.8 * width),
                .height = static_cast<int>(0.8 * width)};
    }
    return {.x = 0, .y = height / 2, .width = width, .height = height / 2};
}

std::shared_ptr<const Platform::Image> FaceScreenShot::Cut(const Platform::Image& screen, bool face) {
    const int width = screen.Width();
    const int height = screen.Height();
    const auto rect = PictureRect(width, height, face);
    // On a screen one pixel wide the cut-off sizes are 0; the picture still gets one pixel each
    // way.
    const int outWidth = std::max(1, rect.width);
    const int outHeight = std::max(1, rect.height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight), Black);
    const auto source = screen.Pixels();
    for (int row = 0; row < outHeight; ++row) {
        // Row 0 of the picture is the rectangle's top; screen rows count from the top too.
        const int fromBottom = rect.y + rect.height - 1 - row;
        // Flips the row to count from the top: in the 1080 by 1920 face case, row 0 gives 1919 -
        // 1943 = -24 and stays black, and row 24 gives screen row 0.
        const int screenRow = height - 1 - fromBottom;
        if (screenRow < 0 || screenRow >= height) {
            continue;
        }
        for (int column = 0; column < outWidth; ++column) {
            const int screenColumn = rect.x + column;
            if (screenColumn < 0 || screenColumn >= width) {
                continue;
            }
            // Opaque, as an RGB picture is.
            pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(outWidth) +
                   static_cast<std::size_t>(column)] =
                source[static_cast<std::size_t>(screenRow) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(screenColumn)] |
                Black;
        }
    }
    return Platform::Image::FromPixels(outWidth, outHeight, std::move(pixels));
}

void FaceScreenShot::OnPostRender() {
    if (!_action) {
        return;
    }
    // Emptied before the call, so the action runs once and may itself ask for another picture.
    const auto action = std::exchange(_action, nullptr);
    const auto& reader = Reader();
    const auto screen = reader ? reader() : nullptr;
    if (!screen) {
        Platform::Log::Warning("the screen could not be read for the avatar's picture");
        // Empty bytes stand for failure; the request is not kept for a later rendering.
        action({});
        return;
    }
    const auto picture = Cut(*screen, isFace);
    Platform::Canvas canvas(picture->Width(), picture->Height());
    canvas.DrawImage(*picture, {.x = 0,
                                .y = 0,
                                .width = static_cast<float>(picture->Width()),
                                .height = static_cast<float>(picture->Height())});
    action(canvas.EncodePng());
}

}  // namespace Ulvane
