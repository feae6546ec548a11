/*
 * Turns styled spans into a Pango layout, measures it and draws it through Cairo. Both
 * constructors go through Build, which joins the spans into one sanitized string, attaches
 * attributes by byte range, then wraps, cuts and measures the lines. Indents and alignment are
 * kept out of Pango: Build records indents by byte index and narrows the wrap width for them, and
 * Draw shifts the lines as it places them. Sprites travel as shape attributes on a placeholder
 * character and come back through the DrawSprite callback.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Utf8.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {

namespace {

constexpr std::string_view ObjectReplacement = "\xEF\xBF\xBC";

double Units(int pango) {
    return static_cast<double>(pango) / PANGO_SCALE;
}

// Pango counts in 1/1024 of a unit, so 1.5 becomes 1536.
int PangoUnits(float units) {
    return static_cast<int>(std::lround(static_cast<double>(units) * PANGO_SCALE));
}

std::uint16_t Channel(float value) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * 65535));
}

// Sprites are drawn where the shaper placed their placeholder; the current point is on the baseline.
void DrawSprite(cairo_t* cr, PangoAttrShape* attribute, gboolean doPath, gpointer) {
    // The data is the heap shared_ptr made by CopySprite. A path request is ignored, and an empty
    // picture is skipped because the scale below would divide by zero.
    const auto* image = static_cast<const std::shared_ptr<const Image>*>(attribute->data);
    if (doPath || image == nullptr || !*image || (*image)->Width() == 0 || (*image)->Height() == 0) {
        return;
    }
    const Image& picture = **image;
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    const PangoRectangle& box = attribute->logical_rect;
    // The surface borrows the picture's pixels instead of copying them, and Cairo does not write
    // to a source, which is why the const_cast holds.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.Pixels().data())), CAIRO_FORMAT_ARGB32,
        picture.Width(), picture.Height(), picture.Width() * 4);
    cairo_save(cr);
    cairo_translate(cr, x + Units(box.x), y + Units(box.y));
    // From here one user unit is one picture pixel: a picture 64 pixels wide in a box of 16 units
    // is scaled by 0.25.
    cairo_scale(cr, Units(box.width) / picture.Width(), Units(box.height) / picture.Height());
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Without padding, filtering at the border would mix in transparent pixels and fade the
    // sprite's edges.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, picture.Width(), picture.Height());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(source);
}

// Gives an attribute its own shared_ptr, so the image lives as long as a layout that shows it;
// FreeSprite deletes what this allocates.
gpointer CopySprite(gconstpointer data) {
    return new std::shared_ptr<const Image>(*static_cast<const std::shared_ptr<const Image>*>(data));
}

void FreeSprite(gpointer data) {
    delete static_cast<std::shared_ptr<const Image>*>(data);
}

// One font map and context for the process, set up so that sizes do not depend on the canvas
// scale: no metric hinting and unrounded glyph positions.
PangoContext* SharedContext() {
    static PangoContext* context = [] {
        PangoFontMap* fontMap = pango_cairo_font_map_new();
        PangoContext* made = pango_font_map_create_context(fontMap);
        g_object_unref(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, FALSE);
        pango_cairo_context_set_shape_renderer(made, DrawSprite, nullptr, nullptr);
        return made;
    }();
    return context;
}

void Insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style) : _style(style) {
    Build({TextSpan{.text = std::string(text)}});
}

TextLayout::TextLayout(const std::vector<TextSpan>& spans, const TextStyle& style) : _style(style) {
    Build(spans);
}

TextLayout::~TextLayout() {
    g_object_unref(static_cast<PangoLayout*>(_layout));
}

// The last entry starting at or before the index wins, which relies on Build appending entries in
// text order. With entries (0, 0) and (5, 12), byte 3 gives 0 and byte 7 gives 12.
float TextLayout::IndentAt(int byteIndex) const {
    float indent = 0;
    for (const auto& [start, value] : _indents) {
        if (start > byteIndex) {
            break;
        }
        indent = value;
    }
    return indent;
}

void TextLayout::Build(std::vector<TextSpan> spans) {
    auto* layout = pango_layout_new(SharedContext());
    _layout = layout;
    PangoAttrList* attributes = pango_attr_list_new();
    std::string text;
    for (const TextSpan& span : spans) {
        const std::size_t start = text.size();
        const float size = span.size.value_or(_style.font.size);
        if (span.sprite) {
            text += ObjectReplacement;
            // Centred on the middle of lower-case letters, like an emoji glyph.
            const float width = std::max(span.spriteWidth, 0.0F), height = std::max(span.spriteHeight, 0.0F);
            // Negative y is above the baseline. At font size 20 a sprite 16 high gets y = -7 - 8 =
            // -15, so it reaches from 15 above the baseline to 1 below it.
            PangoRectangle box{0, PangoUnits(-0.35F * size - height / 2), PangoUnits(width), PangoUnits(height)};
            const std::shared_ptr<const Image> sprite = span.sprite;
            Insert(attributes, pango_attr_shape_new_with_data(&box, &box, CopySprite(&sprite), CopySprite, FreeSprite),
                   start, text.size());
        } else {
            text += SanitizeUtf8(span.text);
        }
        const std::size_t end = text.size();
        // Recorded before the check for empty text, so a span without text can still set the
        // indent for what follows.
        if (span.lineIndent) {
            _indents.emplace_back(static_cast<int>(start), std::max(*span.lineIndent, 0.0F));
        }
        if (start == end) {
            continue;
        }
        if (span.color) {
            Insert(attributes,
                   pango_attr_foreground_new(Channel(span.color->r), Channel(span.color->g), Channel(span.color->b)),
                   start, end);
            // Pango takes an alpha of 0 as not set and would fall back to the default colour's, so
            // a fully transparent span uses 1 of 65535.
            Insert(attributes, pango_attr_foreground_alpha_new(std::max<std::uint16_t>(Channel(span.color->a), 1)),
                   start, end);
        }
        if (span.size) {
            Insert(attributes, pango_attr_size_new_absolute(PangoUnits(*span.size)), start, end);
        }
        if (span.weight) {
            Insert(attributes,
                   pango_attr_weight_new(*span.weight == FontWeight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL),
                   start, end);
        }
    }
    if (_style.lineHeight > 0) {
        Insert(attributes, pango_attr_line_height_new_absolute(PangoUnits(_style.lineHeight)), 0, text.size());
    }

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, _style.font.family.c_str());
    pango_font_description_set_absolute_size(font, PangoUnits(std::max(_style.font.size, 0.0F)));
    pango_font_description_set_weight(font,
                                      _style.font.weight == FontWeight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));

    // Every line may be indented, so lines wrap at the width that the largest indent leaves.
    float maxIndent = 0;
    for (const auto& indent : _indents) {
        maxIndent = std::max(maxIndent, indent.second);
    }
    const bool limited = _style.maxLines > 0;
    if (_style.width && (_style.wrap || limited)) {
        // With a width of 200 and a largest indent of 30, text wraps at 170, even on lines
        // indented less.
        pango_layout_set_width(layout, PangoUnits(std::max(*_style.width - maxIndent, 0.0F)));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        if (!_style.wrap) {
            // Ellipsizing with no height limit keeps each paragraph on one line.
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        }
    }
    // Counted after the width is set and before any height limit, so this is the uncut number of
    // lines.
    if (limited && _style.width && pango_layout_get_line_count(layout) > _style.maxLines) {
        // A height that holds exactly the first lines makes the shaper cut there with "…".
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        for (int line = 1; line < _style.maxLines; ++line) {
            pango_layout_iter_next_line(iter);
        }
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        pango_layout_iter_free(iter);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        // A positive height is a limit in Pango units, here the bottom edge of the last line
        // allowed.
        pango_layout_set_height(layout, logical.y + logical.height);
    }
    // Also true when an unwrapped paragraph was shortened to fit the width, not just when lines
    // were dropped.
    _truncated = pango_layout_is_ellipsized(layout);
    _lineCount = pango_layout_get_line_count(layout);

    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const int start = pango_layout_iter_get_line_readonly(iter)->start_index;
        // Pango's extents know nothing of the indent, so it is added per line; the widest sum need
        // not come from the widest line.
        _size.width = std::max(_size.width, static_cast<float>(Units(logical.width)) + IndentAt(start));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    _size.height = static_cast<float>(Units(logical.height));
}

void TextLayout::Draw(Canvas& canvas, float x, float y) const {
    auto* cr = static_cast<cairo_t*>(canvas.Context());
    auto* layout = static_cast<PangoLayout*>(_layout);
    cairo_save(cr);
    cairo_set_source_rgba(cr, _style.color.r, _style.color.g, _style.color.b, _style.color.a);
    const float alignment = _style.align == TextAlign::Center ? 0.5F : _style.align == TextAlign::Right ? 1.0F : 0.0F;
    const float box = _style.width.value_or(_size.width);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const float indent = IndentAt(line->start_index);
        // Alignment is done here rather than by the shaper, so that unwrapped text aligns too.
        const float free = std::max(box - indent - static_cast<float>(Units(logical.width)), 0.0F);
        cairo_move_to(cr, x + indent + free * alignment, y + Units(pango_layout_iter_get_baseline(iter)));
        pango_cairo_show_layout_line(cr, line);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    cairo_restore(cr);
}

}  // namespace Ulvane::Platform
