// figures_for_answer and rasterize_figure: the engine's figure documents drawn for the window.
#include "catalog/figures.hpp"

#include "catalog/figure_text.hpp"
#include "catalog/page_services.hpp"
#include "catalog/svg_options.hpp"

#include <quvo/json.hpp>
#include <quvo/num_read.hpp>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kolvane {

namespace {

// Each side is limited by itself and the scale is not reduced, so a larger document is cut off at
// the right or bottom, not shrunk.
constexpr std::uint32_t kMaxSide = 4096;

// Rounds up so a partly covered last pixel is kept: 100.2 units at scale 1.5 make 150.3, so 151
// pixels. The result is at least 1.
std::uint32_t pixel_side(double document, float scale) {
    std::uint64_t n = quvo::saturating_u64(std::ceil(document * static_cast<double>(scale)));
    n = std::min<std::uint64_t>(n, kMaxSide);
    return n == 0 ? 1 : static_cast<std::uint32_t>(n);
}

// The document's own size in user units: its width and height, else its viewBox, else 100 x 100.
std::array<double, 2> document_size(RsvgHandle *handle) {
    double w = 0, h = 0;
    // This succeeds only when both width and height can be turned into pixels; percentages, for
    // example, cannot.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h))
        return {w, h};
    gboolean has_w = FALSE, has_h = FALSE, has_box = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle box;
    rsvg_handle_get_intrinsic_dimensions(handle, &has_w, &lw, &has_h, &lh, &has_box, &box);
    if (has_box)
        return {box.width, box.height};
    return {100.0, 100.0};
}

// A missing member and one that is not a string both read as empty text.
std::string text_member(const quvo::Json &object, std::string_view name) {
    const quvo::Json *member = object.find(name);
    return member && member->is_string() ? member->as_string() : std::string();
}

} // namespace

std::optional<FigureImage> rasterize_figure(std::string_view svg, bool dark, float scale) {
    // An answer's figure may have no SVG text, and it ends here before any parsing.
    if (svg.empty())
        return std::nullopt;
    return rasterize_svg(tame_figure_svg(svg, dark), FIGURE_SVG_OPTIONS.get(), scale);
}

std::optional<FigureImage> rasterize_svg(std::string_view text, const SvgOptions &options, float scale) {
    // The options apply to the calling thread, so they are set before the parsing and drawing done
    // on it below.
    use_svg_options_on_this_thread(options);

    // No base file: a reference to anything outside the text cannot load.
    RsvgHandle *handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8 *>(text.data()), text.size(), nullptr);
    if (!handle)
        return std::nullopt;
    auto [doc_w, doc_h] = document_size(handle);
    FigureImage image;
    image.size = {static_cast<float>(doc_w), static_cast<float>(doc_h)};
    image.width = pixel_side(doc_w, scale);
    image.height = pixel_side(doc_h, scale);

    // Cairo starts an image surface fully transparent, so whatever the document does not paint
    // stays see-through.
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(image.width),
                                                          static_cast<int>(image.height));
    bool drawn = true;
    // A scale of zero, below zero or NaN leaves the one pixel transparent; cairo refuses such a matrix.
    if (std::isfinite(scale) && scale > 0.0f) {
        cairo_t *cr = cairo_create(surface);
        // Scaling the context lets the viewport stay in document units, and shapes are drawn at
        // the final size, not enlarged as pixels.
        cairo_scale(cr, static_cast<double>(scale), static_cast<double>(scale));
        RsvgRectangle viewport{0, 0, doc_w, doc_h};
        drawn = rsvg_handle_render_document(handle, cr, &viewport, nullptr) &&
                cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
    }
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    g_object_unref(handle);
    // A surface in an error state has no pixel memory to read, so this check must come before the
    // copy. The surface is released on both ways out.
    if (!drawn || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }

    const unsigned char *data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so each one is found by the stride and not by four times the width.
    const std::size_t stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
    image.pixels.resize(std::size_t{image.width} * image.height * 4);
    std::uint8_t *out = image.pixels.data();
    for (std::uint32_t y = 0; y < image.height; ++y) {
        const unsigned char *row = data + y * stride;
        for (std::uint32_t x = 0; x < image.width; ++x, out += 4) {
            std::uint32_t p;
            // Cairo stores a pixel as one 32-bit word in the machine's byte order, so the shifts
            // find the channels on any platform.
            std::memcpy(&p, row + std::size_t{x} * 4, 4);
            std::uint32_t a = p >> 24;
            std::uint32_t c[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            // With no alpha there is no colour to recover, and the division below would be by
            // zero.
            if (a == 0) {
                std::memset(out, 0, 4);
                continue;
            }
            for (int i = 0; i < 3; ++i) {
                if (a == 255) {
                    out[i] = static_cast<std::uint8_t>(c[i]);
                } else {
                    // Cairo's colours are multiplied by alpha; this divides it out and rounds. A
                    // stored 50 with alpha 200 gives 63.75, written as 64.
                    double v = static_cast<double>(c[i]) / (static_cast<double>(a) / 255.0) + 0.5;
                    out[i] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
                }
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

std::vector<PageFigure> figures_for_answer(const quvo::PackModel &(*model)(), std::string_view request,
                                           bool dark, float scale) {
    if (model)
        (void)model(); // the figures entry solves against the built model
    std::vector<PageFigure> figures;
    // Must run on the thread that computed the answer. A reply that is not a JSON array gives an
    // empty list.
    auto reply = quvo::json_parse(figures_entry()(request));
    if (!reply || !reply->is_array())
        return figures;
    for (const quvo::Json &element : reply->as_array()) {
        // Every element of the reply gets an entry, even one that is no object or cannot be drawn,
        // so positions match the reply. Such an entry has a null raster.
        PageFigure figure;
        if (element.is_object()) {
            figure.svg = text_member(element, "svg");
            figure.slug = text_member(element, "slug");
            figure.title = text_member(element, "title");
            figure.caption = text_member(element, "caption");
        }
        if (auto raster = rasterize_figure(figure.svg, dark, scale))
            figure.raster = std::make_shared<const FigureImage>(std::move(*raster));
        figures.push_back(std::move(figure));
    }
    return figures;
}

} // namespace kolvane
