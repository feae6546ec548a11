#include "platform/render/Canvas.h"

#include "platform/base/Log.h"
#include "platform/render/CoverageMaskCache.h"
#include "platform/render/Image.h"
#include "platform/render/ScaledImageCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Ulvane::Platform {

namespace {

struct Corner {
    float x = 0, y = 0;  // radii along each axis
};

// Radii that overlap along a side are scaled down together, as CSS does.
CornerRadii Fitted(const Rect& rect, CornerRadii radii) {
    const auto positive = [](float value) { return std::max(value, 0.0F); };
    radii = {positive(radii.topLeft), positive(radii.topRight), positive(radii.bottomRight),
             positive(radii.bottomLeft)};
    float factor = 1;
    const auto limit = [&](float side, float first, float second) {
        if (first + second > side && first + second > 0) {
            factor = std::min(factor, side / (first + second));
        }
    };
    limit(rect.width, radii.topLeft, radii.topRight);
    limit(rect.width, radii.bottomLeft, radii.bottomRight);
    limit(rect.height, radii.topLeft, radii.bottomLeft);
    limit(rect.height, radii.topRight, radii.bottomRight);
    return {radii.topLeft * factor, radii.topRight * factor, radii.bottomRight * factor, radii.bottomLeft * factor};
}

// A quarter ellipse around (cx, cy) from `from` to `from` + 90 degrees.
void Arc(cairo_t* cr, double cx, double cy, Corner corner, double from) {
    if (corner.x <= 0 || corner.y <= 0) {
        cairo_line_to(cr, cx, cy);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, corner.x, corner.y);
    cairo_arc(cr, 0, 0, 1, from, from + std::numbers::pi / 2);
    cairo_restore(cr);
}

// Corners in the order top left, top right, bottom right, bottom left.
void RoundedPath(cairo_t* cr, const Rect& r, const Corner (&corners)[4]) {
    const double pi = std::numbers::pi;
    const auto& [tl, tr, br, bl] = corners;
    cairo_new_sub_path(cr);
    Arc(cr, r.x + r.width - tr.x, r.y + tr.y, tr, -pi / 2);
    Arc(cr, r.x + r.width - br.x, r.y + r.height - br.y, br, 0);
    Arc(cr, r.x + bl.x, r.y + r.height - bl.y, bl, pi / 2);
    Arc(cr, r.x + tl.x, r.y + tl.y, tl, pi);
    cairo_close_path(cr);
}

void RoundedPath(cairo_t* cr, const Rect& rect, const CornerRadii& radii) {
    const CornerRadii fitted = Fitted(rect, radii);
    const Corner corners[4] = {{fitted.topLeft, fitted.topLeft},
                               {fitted.topRight, fitted.topRight},
                               {fitted.bottomRight, fitted.bottomRight},
                               {fitted.bottomLeft, fitted.bottomLeft}};
    RoundedPath(cr, rect, corners);
}

void SetColor(cairo_t* cr, Color color) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

bool IsWhite(Color color) {
    return color.r >= 1 && color.g >= 1 && color.b >= 1 && color.a >= 1;
}

// The clip as far as drawing from kept copies needs it: its bounds in device pixels, and
// whether it is exactly those bounds (no rounded or turned edge).
struct DeviceClip {
    Rect bounds;
    bool plain = true;
};

// A copy's landing point is kept to 1/65536 of a pixel, as fine as the resampler itself sees
// positions, yet coarse enough that a steady scroll step, rounded differently on each frame,
// comes back to the copies it made.
constexpr double PhaseSteps = 65536;

// Sides past which a copy would cost more memory than resampling costs time.
constexpr double MaxCopySide = 4096;
// Larger shapes are rasterised in place: a mask of them would crowd out the small ones.
constexpr double MaxMaskPixels = 512.0 * 512.0;

// Where in its pixel the device coordinate `value` lies, in steps of 1/PhaseSteps; `whole`
// is set to that pixel.
double SplitPhase(double value, double& whole) {
    whole = std::floor(value);
    double steps = std::round((value - whole) * PhaseSteps);
    if (steps >= PhaseSteps) {
        whole += 1;
        steps = 0;
    }
    return steps / PhaseSteps;
}

struct PlacedMask {
    std::shared_ptr<const CoverageMaskCache::Mask> mask;
    double x = 0, y = 0;  // the device pixel of the mask's pixel (0, 0)
};

// The rounded rectangle's coverage rasterised with its top left at (`phaseX`, `phaseY`) under
// `matrix`'s scale, exactly as the path is drawn in place.
std::shared_ptr<const CoverageMaskCache::Mask> MakeMask(const cairo_matrix_t& matrix, const Rect& rect,
                                                        const CornerRadii& radii, double phaseX, double phaseY,
                                                        int width, int height) {
    auto mask = std::make_shared<CoverageMaskCache::Mask>();
    mask->width = width;
    mask->height = height;
    mask->stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    mask->coverage.assign(static_cast<std::size_t>(mask->stride) * static_cast<std::size_t>(height), 0);
    cairo_surface_t* target =
        cairo_image_surface_create_for_data(mask->coverage.data(), CAIRO_FORMAT_A8, width, height, mask->stride);
    cairo_t* cr = cairo_create(target);
    cairo_matrix_t placed = matrix;
    placed.x0 = phaseX - matrix.xx * rect.x;
    placed.y0 = phaseY - matrix.yy * rect.y;
    cairo_set_matrix(cr, &placed);
    RoundedPath(cr, rect, radii);
    cairo_fill(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    return ok ? mask : nullptr;
}

// The kept coverage of a rounded rectangle where `cr` would draw it now; none where it must be
// rasterised in place: square corners (no dearer than a mask), a turned or flipped grid, or a
// clip that cuts or curves through the pixels it touches, which a mask cannot reproduce.
PlacedMask KeptMask(cairo_t* cr, const DeviceClip& clip, const Rect& rect, const CornerRadii& radii) {
    if (radii.IsZero() || !clip.plain) {
        return {};
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const double width = rect.width * matrix.xx, height = rect.height * matrix.yy;
    if (matrix.xy != 0 || matrix.yx != 0 || !(width > 0) || !(height > 0) || width * height > MaxMaskPixels) {
        return {};
    }
    double x = rect.x, y = rect.y;
    cairo_user_to_device(cr, &x, &y);
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return {};
    }
    double wholeX = 0, wholeY = 0;
    const double phaseX = SplitPhase(x, wholeX), phaseY = SplitPhase(y, wholeY);
    const int maskWidth = static_cast<int>(std::ceil(phaseX + width));
    const int maskHeight = static_cast<int>(std::ceil(phaseY + height));
    const Rect& b = clip.bounds;
    if (wholeX < b.x || wholeY < b.y || wholeX + maskWidth > b.x + b.width || wholeY + maskHeight > b.y + b.height) {
        return {};
    }
    const CoverageMaskCache::Key key{.scaleX = static_cast<float>(matrix.xx),
                                     .scaleY = static_cast<float>(matrix.yy),
                                     .width = rect.width,
                                     .height = rect.height,
                                     .topLeft = radii.topLeft,
                                     .topRight = radii.topRight,
                                     .bottomRight = radii.bottomRight,
                                     .bottomLeft = radii.bottomLeft,
                                     .phaseX = static_cast<float>(phaseX),
                                     .phaseY = static_cast<float>(phaseY)};
    std::shared_ptr<const CoverageMaskCache::Mask> mask = CoverageMaskCache::Instance().Find(key);
    if (!mask) {
        mask = MakeMask(matrix, rect, radii, phaseX, phaseY, maskWidth, maskHeight);
        CoverageMaskCache::Instance().Put(key, mask);
    }
    return {.mask = std::move(mask), .x = wholeX, .y = wholeY};
}

// Composites the current source through `mask`, its pixel (0, 0) at device pixel (x, y);
// `cr` must be on the identity transform.
void MaskWith(cairo_t* cr, const CoverageMaskCache::Mask& mask, double x, double y) {
    // The mask is only read, so the cast cannot change it.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        const_cast<std::uint8_t*>(mask.coverage.data()), CAIRO_FORMAT_A8, mask.width, mask.height, mask.stride);
    cairo_mask_surface(cr, surface, x, y);
    cairo_surface_destroy(surface);
}

}  // namespace

struct Canvas::State {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::vector<float> opacities;
    std::vector<DeviceClip> clips;  // one per saved state, the current last
};

Canvas::Canvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _state(std::make_unique<State>()) {
    _state->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
    if (cairo_surface_status(_state->surface) != CAIRO_STATUS_SUCCESS) {
        // Too large for memory or for the library: a one-pixel canvas keeps every call safe.
        Log::Error("cannot make a canvas of {}x{} pixels", _width, _height);
        cairo_surface_destroy(_state->surface);
        _width = _height = 1;
        _state->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    }
    _state->cr = cairo_create(_state->surface);
    _state->clips.push_back({.bounds = {0, 0, static_cast<float>(_width), static_cast<float>(_height)}});
}

Canvas::~Canvas() {
    cairo_destroy(_state->cr);
    cairo_surface_destroy(_state->surface);
}

void* Canvas::Context() const {
    return _state->cr;
}

void Canvas::Clear(Color color) {
    cairo_t* cr = _state->cr;
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColor(cr, color);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Canvas::ClearArea(const Rect& area, Color color) {
    cairo_t* cr = _state->cr;
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColor(cr, color);
    cairo_new_path(cr);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::Save() {
    cairo_save(_state->cr);
    _state->clips.push_back(_state->clips.back());
}

void Canvas::Restore() {
    cairo_restore(_state->cr);
    if (_state->clips.size() > 1) {
        _state->clips.pop_back();
    }
}

void Canvas::Translate(float x, float y) {
    cairo_translate(_state->cr, x, y);
}

void Canvas::Scale(float x, float y) {
    cairo_scale(_state->cr, x, y);
}

void Canvas::ClipRoundedRect(const Rect& rect, const CornerRadii& radii) {
    cairo_new_path(_state->cr);
    RoundedPath(_state->cr, rect, radii);
    cairo_clip(_state->cr);
    DeviceClip& clip = _state->clips.back();
    cairo_matrix_t matrix;
    cairo_get_matrix(_state->cr, &matrix);
    if (matrix.xy != 0 || matrix.yx != 0) {
        clip.plain = false;
        return;
    }
    double x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    cairo_user_to_device(_state->cr, &x0, &y0);
    cairo_user_to_device(_state->cr, &x1, &y1);
    const double left = std::max<double>(std::min(x0, x1), clip.bounds.x);
    const double top = std::max<double>(std::min(y0, y1), clip.bounds.y);
    const double right = std::min<double>(std::max(x0, x1), clip.bounds.x + clip.bounds.width);
    const double bottom = std::min<double>(std::max(y0, y1), clip.bounds.y + clip.bounds.height);
    clip.bounds = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(std::max(right - left, 0.0)),
                   static_cast<float>(std::max(bottom - top, 0.0))};
    clip.plain = clip.plain && radii.IsZero();
}

void Canvas::BeginOpacity(float opacity) {
    _state->opacities.push_back(std::clamp(opacity, 0.0F, 1.0F));
    cairo_push_group(_state->cr);
    _state->clips.push_back(_state->clips.back());
}

void Canvas::EndOpacity() {
    if (_state->opacities.empty()) {
        Log::Error("Canvas::EndOpacity without BeginOpacity");
        return;
    }
    const float opacity = _state->opacities.back();
    _state->opacities.pop_back();
    cairo_pop_group_to_source(_state->cr);
    if (_state->clips.size() > 1) {
        _state->clips.pop_back();
    }
    cairo_paint_with_alpha(_state->cr, opacity);
    // The group's pattern stays the source; drop it so the surface can be freed.
    cairo_set_source_rgba(_state->cr, 0, 0, 0, 0);
}

void Canvas::FillRoundedRect(const Rect& rect, const CornerRadii& radii, Color color) {
    cairo_t* cr = _state->cr;
    if (const PlacedMask kept = _keepCopies ? KeptMask(cr, _state->clips.back(), rect, radii) : PlacedMask{};
        kept.mask) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        SetColor(cr, color);
        MaskWith(cr, *kept.mask, kept.x, kept.y);
        cairo_restore(cr);
        return;
    }
    cairo_new_path(cr);
    RoundedPath(cr, rect, radii);
    SetColor(cr, color);
    cairo_fill(cr);
}

void Canvas::StrokeRoundedRect(const Rect& rect, const CornerRadii& radii, float lineWidth, Color color) {
    if (lineWidth <= 0) {
        return;
    }
    cairo_t* cr = _state->cr;
    cairo_new_path(cr);
    RoundedPath(cr, rect, radii);
    SetColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void Canvas::DrawBorder(const Rect& rect, const CornerRadii& radii, const EdgeWidths& widths, Color color) {
    const auto positive = [](float value) { return std::max(value, 0.0F); };
    const EdgeWidths w{positive(widths.left), positive(widths.top), positive(widths.right), positive(widths.bottom)};
    if (w.left + w.top + w.right + w.bottom <= 0) {
        return;
    }
    cairo_t* cr = _state->cr;
    cairo_new_path(cr);
    RoundedPath(cr, rect, radii);
    const Rect inner{rect.x + w.left, rect.y + w.top, rect.width - w.left - w.right, rect.height - w.top - w.bottom};
    if (inner.width > 0 && inner.height > 0) {
        // The inner corners are ellipses: each radius shrinks by the width of its own side.
        const CornerRadii outer = Fitted(rect, radii);
        const Corner corners[4] = {{positive(outer.topLeft - w.left), positive(outer.topLeft - w.top)},
                                   {positive(outer.topRight - w.right), positive(outer.topRight - w.top)},
                                   {positive(outer.bottomRight - w.right), positive(outer.bottomRight - w.bottom)},
                                   {positive(outer.bottomLeft - w.left), positive(outer.bottomLeft - w.bottom)}};
        RoundedPath(cr, inner, corners);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Canvas::DrawCanvas(const Canvas& source, float x, float y) {
    cairo_surface_flush(source._state->surface);
    cairo_t* cr = _state->cr;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_source_surface(cr, source._state->surface, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Canvas::DrawImageTransformed(const Image& image, float a, float b, float c, float d, float tx, float ty,
                                  float alpha) {
    const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // A singular or non-finite matrix would put the drawing context into an error state for good.
    if (!(alpha > 0) || !std::isfinite(det) || std::abs(det) < 1e-9 || !std::isfinite(tx) || !std::isfinite(ty)) {
        return;
    }
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Pixels().data())), CAIRO_FORMAT_ARGB32,
        image.Width(), image.Height(), image.Width() * 4);
    cairo_t* cr = _state->cr;
    cairo_save(cr);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, a, b, c, d, tx, ty);
    cairo_transform(cr, &matrix);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, image.Width(), image.Height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, std::min(alpha, 1.0F));
    cairo_restore(cr);
    cairo_surface_destroy(source);
}

namespace {

// Premultiplied components scale by the tint times its alpha; alpha by the alpha.
std::vector<std::uint32_t> Tinted(const Image& image, Color tint) {
    const auto factor = [](float value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0F, 1.0F) * 256); };
    const std::uint32_t fa = factor(tint.a), fr = factor(tint.r * tint.a), fg = factor(tint.g * tint.a),
                        fb = factor(tint.b * tint.a);
    std::vector<std::uint32_t> tinted;
    tinted.reserve(image.Pixels().size());
    for (const std::uint32_t p : image.Pixels()) {
        tinted.push_back(((p >> 24) * fa >> 8) << 24 | ((p >> 16 & 0xFF) * fr >> 8) << 16 |
                         ((p >> 8 & 0xFF) * fg >> 8) << 8 | ((p & 0xFF) * fb >> 8));
    }
    return tinted;
}

std::uint32_t PackTint(Color tint) {
    const auto byte = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255));
    };
    return byte(tint.a) << 24 | byte(tint.r) << 16 | byte(tint.g) << 8 | byte(tint.b);
}

// Fills the picture's rectangle, scaled by (sx, sy) from the current origin, as every scaled
// draw does: smooth filter, edges padded so they do not fade into transparency. `whole` paints
// every pixel of the target instead, leaving the edges' coverage to whoever draws the result.
void FillScaled(cairo_t* cr, const std::uint32_t* pixels, const Image& image, double sx, double sy,
                bool whole = false) {
    // The source is only read, so the cast cannot change the picture.
    cairo_surface_t* source =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)),
                                            CAIRO_FORMAT_ARGB32, image.Width(), image.Height(), image.Width() * 4);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    if (whole) {
        cairo_paint(cr);
    } else {
        cairo_rectangle(cr, 0, 0, image.Width(), image.Height());
        cairo_fill(cr);
    }
    cairo_surface_destroy(source);
}

// The picture resampled to `width`×`height` pixels with its top left at (`phaseX`, `phaseY`),
// the fraction of a pixel where it will land, so that placing the copy on whole pixels gives
// what resampling in place would.
std::shared_ptr<const ScaledImageCache::Copy> MakeCopy(const std::uint32_t* pixels, const Image& image, double width,
                                                       double height, double phaseX, double phaseY) {
    auto copy = std::make_shared<ScaledImageCache::Copy>();
    copy->width = static_cast<int>(std::ceil(phaseX + width));
    copy->height = static_cast<int>(std::ceil(phaseY + height));
    copy->pixels.assign(static_cast<std::size_t>(copy->width) * static_cast<std::size_t>(copy->height), 0);
    cairo_surface_t* target =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(copy->pixels.data()), CAIRO_FORMAT_ARGB32,
                                            copy->width, copy->height, copy->width * 4);
    cairo_t* cr = cairo_create(target);
    cairo_translate(cr, phaseX, phaseY);
    FillScaled(cr, pixels, image, width / image.Width(), height / image.Height(), true);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    return ok ? copy : nullptr;
}

// Composites a copy whose pixel (0, 0) belongs at device pixel (x, y) over `placed`, clipped to
// `box`: the same area a fresh resample covers, so partly covered edge pixels match too.
void DrawCopy(cairo_t* cr, const ScaledImageCache::Copy& copy, const Rect& box, const Rect& placed, double x,
              double y) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_rectangle(cr, placed.x, placed.y, placed.width, placed.height);
    cairo_identity_matrix(cr);
    // The copy is only read, so the cast cannot change it.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(copy.pixels.data())), CAIRO_FORMAT_ARGB32,
        copy.width, copy.height, copy.width * 4);
    cairo_set_source_surface(cr, source, x, y);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(source);
}

struct PlacedCopy {
    std::shared_ptr<const ScaledImageCache::Copy> copy;
    double x = 0, y = 0;  // the device pixel of the copy's pixel (0, 0)
};

// The kept copy of `image` scaled and tinted to `placed` where `cr` would draw it now; none
// where it is drawn in place: at its own size, on a turned grid, or too large to keep.
PlacedCopy KeptCopy(cairo_t* cr, const Image& image, const Rect& placed, Color tint) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const double width = placed.width * matrix.xx, height = placed.height * matrix.yy;
    // Only a scaled picture on an unrotated grid gains from a copy at its drawn size.
    const bool scaled = width != image.Width() || height != image.Height();
    if (!scaled || matrix.xy != 0 || matrix.yx != 0 || !(width > 0) || !(height > 0) || width > MaxCopySide ||
        height > MaxCopySide) {
        return {};
    }
    double x = placed.x, y = placed.y;
    cairo_user_to_device(cr, &x, &y);
    double wholeX = 0, wholeY = 0;
    const double phaseX = SplitPhase(x, wholeX), phaseY = SplitPhase(y, wholeY);
    const ScaledImageCache::Key key{image.Id(),
                                    image.Generation(),
                                    static_cast<float>(width),
                                    static_cast<float>(height),
                                    static_cast<float>(phaseX),
                                    static_cast<float>(phaseY),
                                    PackTint(tint)};
    std::shared_ptr<const ScaledImageCache::Copy> copy = ScaledImageCache::Instance().Find(key);
    if (!copy) {
        std::vector<std::uint32_t> tinted;
        if (!IsWhite(tint)) {
            tinted = Tinted(image, tint);
        }
        copy = MakeCopy(tinted.empty() ? image.Pixels().data() : tinted.data(), image, width, height, phaseX, phaseY);
        ScaledImageCache::Instance().Put(key, copy);
    }
    return {.copy = std::move(copy), .x = wholeX, .y = wholeY};
}

bool Covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

}  // namespace

void Canvas::KeepCopies(bool keep) {
    _keepCopies = keep;
}

void Canvas::DrawImage(const Image& image, const Rect& box, ImageFit fit, Color tint, const CornerRadii& radii) {
    const Rect placed = FitImage(static_cast<float>(image.Width()), static_cast<float>(image.Height()), box, fit);
    if (placed.width <= 0 || placed.height <= 0 || tint.a <= 0) {
        return;
    }
    cairo_t* cr = _state->cr;
    if (!radii.IsZero()) {
        // A picture that fills its rounded box goes through the box's kept coverage; anything
        // else is clipped to the outline.
        if (const PlacedMask kept =
                _keepCopies && Covers(placed, box) ? KeptMask(cr, _state->clips.back(), box, radii) : PlacedMask{};
            kept.mask) {
            if (const PlacedCopy copy = KeptCopy(cr, image, placed, tint); copy.copy) {
                // The copy is only read, so the cast cannot change it.
                cairo_surface_t* source = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(copy.copy->pixels.data())),
                    CAIRO_FORMAT_ARGB32, copy.copy->width, copy.copy->height, copy.copy->width * 4);
                cairo_save(cr);
                cairo_identity_matrix(cr);
                cairo_set_source_surface(cr, source, copy.x, copy.y);
                MaskWith(cr, *kept.mask, kept.x, kept.y);
                cairo_restore(cr);
                cairo_surface_destroy(source);
                return;
            }
        }
        Save();
        ClipRoundedRect(box, radii);
        DrawImage(image, box, fit, tint);
        Restore();
        return;
    }
    if (_keepCopies) {
        if (const PlacedCopy copy = KeptCopy(cr, image, placed, tint); copy.copy) {
            DrawCopy(cr, *copy.copy, box, placed, copy.x, copy.y);
            return;
        }
    }
    std::vector<std::uint32_t> tinted;
    if (!IsWhite(tint)) {
        tinted = Tinted(image, tint);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_translate(cr, placed.x, placed.y);
    FillScaled(cr, tinted.empty() ? image.Pixels().data() : tinted.data(), image, placed.width / image.Width(),
               placed.height / image.Height());
    cairo_restore(cr);
}

std::span<const std::uint32_t> Canvas::Pixels() const {
    cairo_surface_flush(_state->surface);
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(_state->surface));
    return {data, static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)};
}

Color Canvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {};
    }
    const std::uint32_t p = Pixels()[static_cast<std::size_t>(y) * _width + x];
    const float a = static_cast<float>(p >> 24) / 255;
    if (a <= 0) {
        return {};
    }
    const auto component = [&](int shift) { return std::min(static_cast<float>(p >> shift & 0xFF) / 255 / a, 1.0F); };
    return {component(16), component(8), component(0), a};
}

bool Canvas::WritePng(const std::filesystem::path& path) const {
    cairo_surface_flush(_state->surface);
    const cairo_status_t status = cairo_surface_write_to_png(_state->surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("cannot write {}: {}", path.string(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

std::vector<std::uint8_t> Canvas::EncodePng() const {
    cairo_surface_flush(_state->surface);
    std::vector<std::uint8_t> bytes;
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(closure);
        out.insert(out.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(_state->surface, write, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("cannot encode a picture: {}", cairo_status_to_string(status));
        return {};
    }
    return bytes;
}

}  // namespace Ulvane::Platform
