/*
 * Draws an SVG document into an in-memory bitmap with librsvg and cairo and returns it as PNG
 * bytes. The pixel size is settled first, from the document's own size or its view box times the
 * scale, and the drawing is then fitted to a viewport of that size. The small deleters tie the C
 * objects to scopes, so they are released on the throwing paths too.
 */
#include "SvgRenderer.h"

#include "PackError.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace Ulvane::Packer {
namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Cairo delivers the PNG in pieces; each is appended to the string passed as `closure`, which must
// therefore start empty.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

SvgRenderer::Picture SvgRenderer::Render(std::string_view svg, double scale, std::string_view source) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) {
        // The message is copied before `g_clear_error` frees it. Clearing also sets `error` back
        // to null, as a GLib call that reports errors expects.
        const std::string reason = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        throw PackError(fmt::format("{}: not a picture ({})", source, reason));
    }
    // Set before the size is asked for, because physical units depend on it: at 96 dpi a width of
    // 1in is 96 pixels.
    rsvg_handle_set_dpi(handle.get(), 96);
    double width = 0;
    double height = 0;
    // This fails when the size cannot be told in pixels, as with percentages. The view box then
    // stands in; without one both sizes stay zero and the range check below throws.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength w, h;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &w, &hasHeight, &h, &hasViewBox, &box);
        if (hasViewBox) {
            width = box.width;
            height = box.height;
        }
    }
    const int pixelsWide = static_cast<int>(std::lround(width * scale));
    const int pixelsHigh = static_cast<int>(std::lround(height * scale));
    // The check is on rounded pixels. A 24 × 24 view box at scale 2 gives 48 × 48; a side of 2048
    // at scale 2 gives 4096 and still passes, 2049 gives 4098 and throws, and 0.2 at scale 2
    // rounds to 0 and throws.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 4096 || pixelsHigh > 4096) {
        throw PackError(fmt::format("{}: needs a width and height (or a view box) giving at most 4096 pixels", source));
    }
    // A new image surface is fully transparent, so whatever the SVG leaves unpainted stays
    // transparent in the PNG.
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixelsWide), static_cast<double>(pixelsHigh)};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
        const std::string reason = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        throw PackError(fmt::format("{}: cannot be drawn ({})", source, reason));
    }
    cairo_surface_flush(surface.get());
    Picture picture{.width = pixelsWide, .height = pixelsHigh};
    if (cairo_surface_write_to_png_stream(surface.get(), Append, &picture.png) != CAIRO_STATUS_SUCCESS) {
        throw PackError(fmt::format("{}: the PNG could not be written", source));
    }
    return picture;
}

}  // namespace Ulvane::Packer
