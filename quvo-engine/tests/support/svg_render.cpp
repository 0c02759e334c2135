// Renders SVG documents with librsvg onto cairo image surfaces for the figure tests.
#include "svg_render.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstring>

// Fontconfig keeps process-wide caches that it never frees; they are not the figures' leaks.
extern "C" const char *__lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its exact C name. The rule drops leak reports whose call
    // stack passes through the fontconfig library.
    return "leak:libfontconfig.so\n";
}

namespace quvo::testing {

// Does not check its arguments: x and y must lie inside an image that rendered with ok set.
Rgba SvgRender::on_white(int x, int y) const {
    std::uint32_t p =
        argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    int a = static_cast<int>(p >> 24);
    // Premultiplied colour over white: c + (255 - a).
    auto channel = [&](int shift) { return std::min(255, static_cast<int>((p >> shift) & 0xFF) + 255 - a); };
    // Black at alpha 128 gives 0 + 255 - 128 = 127 in each channel. The returned a is the pixel's
    // own coverage, not that of the white result.
    return {channel(16), channel(8), channel(0), a};
}

// The rectangle is cut to the image first, so corners outside it are allowed. After a failed
// render the size is 0 and the count is 0.
std::size_t SvgRender::inked(int x0, int y0, int x1, int y1) const {
    std::size_t n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            if ((argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] >>
                 24) != 0)
                ++n;
    return n;
}

std::size_t SvgRender::plot_box_ink() const {
    // The upper bounds are exclusive, so this counts columns 98 to 502 and rows 46 to 276.
    return inked(98, 46, 503, 277);
}

SvgRender render_svg(std::string_view svg, int width, int height) {
    SvgRender out;
    GError *error = nullptr;
    RsvgHandle *handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8 *>(svg.data()), svg.size(), &error);
    // Nothing but the error exists yet, so it is the only thing to free before returning.
    if (!handle) {
        out.error = error ? error->message : "rsvg_handle_new_from_data failed";
        if (error)
            g_error_free(error);
        return out;
    }
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t *cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // error is still null here because parsing succeeded; GLib requires that before a call may set
    // it.
    gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Cairo may hold back drawing, so the surface must be flushed before its pixels are read
    // directly.
    cairo_surface_flush(surface);
    if (!drawn) {
        out.error = error ? error->message : "rsvg_handle_render_document failed";
        if (error)
            g_error_free(error);
    } else if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        // Cairo keeps a failure in the context instead of returning it, so a draw reported as done
        // is still checked.
        out.error = cairo_status_to_string(cairo_status(cr));
    } else {
        out.ok = true;
        out.width = width;
        out.height = height;
        // A row in cairo's buffer can be longer than width × 4 bytes, so rows are copied one by
        // one into the tightly packed argb.
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char *data = cairo_image_surface_get_data(surface);
        out.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(&out.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                        data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width) * 4);
    }
    // Success and both drawing failures meet here, so the context, surface and handle are released
    // once on each path.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return out;
}

} // namespace quvo::testing
