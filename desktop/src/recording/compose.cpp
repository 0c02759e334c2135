// Frame composition: zoom, rings and pointer painted with cairo, then the card fade and the caption bar.
#include "recording/compose.hpp"
#include "recording/text.hpp"

#include <quvo/num_read.hpp>

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kolvane {

namespace {

// Components run from 0 to 1, as cairo takes them.
struct Rgb {
    double r, g, b;
};

Rgb accent(bool dark) {
    return dark ? Rgb{0xf0 / 255.0, 0x34 / 255.0, 0x7a / 255.0}
                : Rgb{0xc8 / 255.0, 0x15 / 255.0, 0x5a / 255.0};
}

// Drops the fraction so that opacity moves in whole byte steps: 70 at strength 0.33 is 23.1, which
// becomes 23 / 255.
double alpha_byte(double value) {
    return std::trunc(std::clamp(value, 0.0, 255.0)) / 255.0;
}

// Edges in frame pixels; they can lie outside the frame when the view is zoomed in.
struct Box {
    double left, top, right, bottom;
};

// Turns fractions of the picture into frame pixels as seen through the zoom view. With a view
// starting at x 0.25 and 0.5 wide on a 1920 pixel frame, x 0.5 lands at (0.5 - 0.25) / 0.5 * 1920
// = 960. The view's sides are divisors and must not be zero.
Box map_rect(const Recorder &recorder, const FracRect &rect) {
    const FracRect &z = recorder.zoom_view;
    double fw = recorder.width, fh = recorder.height;
    return {(rect.x - z.x) / z.w * fw, (rect.y - z.y) / z.h * fh, (rect.x + rect.w - z.x) / z.w * fw,
            (rect.y + rect.h - z.y) / z.h * fh};
}

// The same mapping as map_rect for a single point, so pointer and click stay on the spot they mark
// while the view zooms.
PixelPoint map_point(const Recorder &recorder, const FracPoint &point) {
    const FracRect &z = recorder.zoom_view;
    return {(point.x - z.x) / z.w * recorder.width, (point.y - z.y) / z.h * recorder.height};
}

// What one frame shows besides the picture, worked out before any painting.
struct Overlays {
    // Rises from 0 to 1 and falls again towards the end of the highlight.
    std::optional<float> ring;  // strength
    // Starts at 0 and stays below 1; the ring grows and fades with it.
    std::optional<float> click; // phase
    std::optional<float> caption_opacity;
    std::optional<float> fade;
};

// Besides reading the clock this changes the recorder: it moves the caption bar one step and drops
// a finished card fade. It must therefore run once per captured frame, even when the frame turns
// out to be a repeat.
Overlays work_out_overlays(Recorder &recorder) {
    Overlays shown;
    const std::uint64_t c = recorder.video_clock;
    if (const auto &h = recorder.highlight; h && h->start <= c && c < h->end) {
        double m = static_cast<double>(at_least_one_frame(recorder, 0.25f));
        // The distance to the nearer end sets the strength. With m = 8 the first frame has 0, the
        // second 1/8, and the last one, a frame before end, 1/8 again.
        double steps = static_cast<double>(std::min({c - h->start, h->end - c}));
        shown.ring = static_cast<float>(std::min(steps, m) / m);
    }
    // The test against start also protects the unsigned subtraction below from wrapping. An old
    // click stays stored and simply stops showing after m frames.
    if (const auto &k = recorder.click; k && c >= k->start) {
        std::uint64_t m = at_least_one_frame(recorder, 0.35f);
        if (c - k->start < m)
            shown.click = static_cast<float>(static_cast<double>(c - k->start) / static_cast<double>(m));
    }
    if (auto &bar = recorder.caption) {
        double m = static_cast<double>(at_least_one_frame(recorder, 0.25f));
        if (bar->start <= c && c < bar->end) {
            // The added 1 makes the caption faintly visible on its first frame: with m = 8 both
            // the first and the last frame have opacity 1/8.
            double steps = static_cast<double>(std::min(c - bar->start + 1, bar->end - c));
            shown.caption_opacity = static_cast<float>(std::min(steps, m) / m);
        }
        // The overlap is tested at the bar's lower place, wherever the bar is now. Testing the
        // current place would send it back down as soon as it had moved clear, and it would swing
        // to and fro.
        float target =
            recorder.focus_region && focus_overlaps_caption(recorder, bar->x, bar->bottom, bar->picture.width,
                                                            bar->picture.height)
                ? 1.0f
                : 0.0f;
        // A full move between the two places takes 0.35 seconds of frames. The position is updated
        // outside the caption's visible span too.
        float step = 1.0f / static_cast<float>(at_least_one_frame(recorder, 0.35f));
        if (target > bar->position)
            bar->position = std::min(bar->position + step, target);
        else if (target < bar->position)
            bar->position = std::max(bar->position - step, target);
        bar->position = std::clamp(bar->position, 0.0f, 1.0f);
    }
    // With n = 15 the card starts at 15/16 and ends at 1/16, so neither a fully opaque nor a fully
    // clear frame is spent. At k = 15 the fade is removed.
    if (auto &fade = recorder.card_fade; fade && c >= fade->start) {
        std::uint64_t n = at_least_one_frame(recorder, 0.5f);
        std::uint64_t k = c - fade->start;
        if (k >= n)
            fade.reset();
        else
            shown.fade = 1.0f - static_cast<float>(k + 1) / static_cast<float>(n + 1);
    }
    return shown;
}

// Describes a frame as text. capture_frame sends the previous pixels again when two keys in a row
// match, so a new input that alters the painting has to be added here. The picture counts through
// its serial, which saves comparing pixels.
std::string frame_key(const Recorder &recorder, const Overlays &shown) {
    const FracRect &z = recorder.zoom_view;
    std::string key = fmt::format("{}:{},{},{},{}:", recorder.picture_serial, z.x, z.y, z.w, z.h);
    if (recorder.pointer_position)
        key += fmt::format("{},{}", recorder.pointer_position->x, recorder.pointer_position->y);
    else
        key += "-";
    if (shown.ring) {
        const Highlight &h = *recorder.highlight;
        key += fmt::format(":ring{},{},{},{},{},{}{:.3f}", h.rect.x, h.rect.y, h.rect.w, h.rect.h, h.start,
                           h.end, *shown.ring);
    }
    // The click goes in by its age in frames, so each frame of its animation gets a new key.
    if (shown.click)
        key += fmt::format(":click{}", recorder.video_clock - recorder.click->start);
    // A caption at full opacity and at rest adds the same text every frame, so a still scene can
    // be repeated without repainting.
    if (shown.caption_opacity)
        key += fmt::format(":cap{}:{}:{:.3f}:{:.3f}", recorder.caption->start, recorder.caption->end,
                           *shown.caption_opacity, recorder.caption->position);
    if (shown.fade)
        key += fmt::format(":fade{:.4f}", *shown.fade);
    key += recorder.dark ? ":d" : ":l";
    return key;
}

// Only builds the path; the caller strokes it. The radius must not exceed half of either side, or
// the straight edges would run backwards.
void rounded_rectangle(cairo_t *cr, double x, double y, double w, double h, double r) {
    // Quarter circles as cubic curves with the usual control distance.
    double k = r * 0.5522848;
    cairo_new_path(cr);
    cairo_move_to(cr, x + r, y);
    cairo_line_to(cr, x + w - r, y);
    cairo_curve_to(cr, x + w - r + k, y, x + w, y + r - k, x + w, y + r);
    cairo_line_to(cr, x + w, y + h - r);
    cairo_curve_to(cr, x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
    cairo_line_to(cr, x + r, y + h);
    cairo_curve_to(cr, x + r - k, y + h, x, y + h - r + k, x, y + h - r);
    cairo_line_to(cr, x, y + r);
    cairo_curve_to(cr, x, y + r - k, x + r - k, y, x + r, y);
    cairo_close_path(cr);
}

// The box is widened by 6 units on each side, hence 12 on the width and height. Here s scales
// lengths meant for a 1080 pixel high frame. The caller makes sure a highlight is set.
void paint_ring(cairo_t *cr, const Recorder &recorder, float strength, double s) {
    Box box = map_rect(recorder, recorder.highlight->rect);
    double x = box.left - 6 * s, y = box.top - 6 * s;
    double w = box.right - box.left + 12 * s, h = box.bottom - box.top + 12 * s;
    // A small target limits the radius to half its shorter side, and a negative size gives 0.
    double r = std::max(0.0, std::min({10 * s, w / 2, h / 2}));
    Rgb colour = accent(recorder.dark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 4);
    // A wide faint stroke goes down first and a narrow strong one over it, which gives a soft
    // edge. The path is built again for each pass because cairo_stroke clears it. At strength 0.5
    // the two alphas are 35 and 127.
    for (auto [width, alpha] : {std::pair{9 * s, 70.0}, std::pair{3 * s, 255.0}}) {
        rounded_rectangle(cr, x, y, w, h, r);
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha_byte(alpha * strength));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
}

// The circle grows from 10 to 36 units while its alpha falls from 220 towards 0; halfway it has
// radius 23 and alpha 110.
void paint_click(cairo_t *cr, const Recorder &recorder, float phase, double s) {
    PixelPoint at = map_point(recorder, recorder.click->at);
    double radius = (10 + 26 * static_cast<double>(phase)) * s;
    // A zoom view with a zero side gives infinite or undefined coordinates; such a click is not
    // drawn.
    if (!std::isfinite(at.x - radius) || !std::isfinite(at.x + radius) || !std::isfinite(at.y - radius) ||
        !std::isfinite(at.y + radius))
        return;
    Rgb colour = accent(recorder.dark);
    cairo_new_path(cr);
    cairo_arc(cr, at.x, at.y, radius, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b,
                          alpha_byte((1 - static_cast<double>(phase)) * 220));
    cairo_set_line_width(cr, 3.5 * s);
    cairo_stroke(cr);
}

void arrow(cairo_t *cr, const std::array<PixelPoint, 7> &points) {
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

// The caller must have checked that pointer_position is set, as it is dereferenced here without a
// test.
void paint_pointer(cairo_t *cr, const Recorder &recorder, double s) {
    PixelPoint at = map_point(recorder, *recorder.pointer_position);
    auto scale = static_cast<float>(s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The shadow is the same arrow shifted by 2 and 3 units, and is filled first so that the arrow
    // covers it.
    arrow(cr, pointer_arrow_path(scale, at, {2 * s, 3 * s}));
    cairo_set_source_rgba(cr, 0, 0, 0, 70 / 255.0);
    cairo_fill(cr);
    arrow(cr, pointer_arrow_path(scale, at, {0, 0}));
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Keeps the path so that the outline below can be stroked along the same arrow.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 20 / 255.0, 20 / 255.0, 28 / 255.0, 1);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Paints the vector overlays onto an opaque RGBA frame through a cairo image surface (premultiplied
// B, G, R, A in memory on this little-endian machine; opaque pixels need no premultiplying).
void paint_vector_overlays(Recorder &recorder, std::vector<std::uint8_t> &pixels, const Overlays &shown) {
    // Having a position is not enough: the pointer must also be switched on.
    bool pointer = recorder.pointer && recorder.pointer_position;
    // Without an overlay the two pixel copies below are spared.
    if (!shown.ring && !shown.click && !pointer)
        return;
    int w = static_cast<int>(recorder.width), h = static_cast<int>(recorder.height);
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // When no surface can be made the frame goes on without these overlays, and the capture does
    // not fail.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
    unsigned char *data = cairo_image_surface_get_data(surface);
    for (std::size_t y = 0; y < recorder.height; ++y)
        for (std::size_t x = 0; x < recorder.width; ++x) {
            const std::uint8_t *from = &pixels[(y * recorder.width + x) * 4];
            unsigned char *to = data + y * stride + x * 4;
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = 255;
        }
    // The bytes were written behind cairo's back, so it has to be told before it draws on them.
    cairo_surface_mark_dirty(surface);
    cairo_t *cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    double s = recorder.height / 1080.0;
    // Later paint covers earlier paint, so the pointer ends up above the click circle and the
    // ring.
    if (shown.ring)
        paint_ring(cr, recorder, *shown.ring, s);
    if (shown.click)
        paint_click(cr, recorder, *shown.click, s);
    if (pointer)
        paint_pointer(cr, recorder, s);
    cairo_destroy(cr);
    // Drawing has to be complete in memory before the pixels are copied back.
    cairo_surface_flush(surface);
    for (std::size_t y = 0; y < recorder.height; ++y)
        for (std::size_t x = 0; x < recorder.width; ++x) {
            const unsigned char *from = data + y * stride + x * 4;
            std::uint8_t *to = &pixels[(y * recorder.width + x) * 4];
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = 255;
        }
    cairo_surface_destroy(surface);
}

} // namespace

// The minimum of 1 lets callers divide by the result, however short the time or low the frame
// rate.
std::uint64_t at_least_one_frame(const Recorder &recorder, float seconds) {
    return std::max<std::uint64_t>(frames_for_seconds(recorder.fps, seconds), 1);
}

// The first corner is the tip and lies exactly on the pointer when the offset is zero. Corners are
// enlarged by 1.25: at scale 1 the one at (0, 25) falls 31.25 pixels below the tip.
std::array<PixelPoint, 7> pointer_arrow_path(float scale, PixelPoint pointer, PixelPoint offset) {
    static constexpr std::array<std::pair<double, double>, 7> kArrow = {
        {{0, 0}, {0, 25}, {6, 19.5}, {10.5, 29}, {14.5, 27.2}, {10.2, 18}, {18, 18}}};
    std::array<PixelPoint, 7> points;
    for (std::size_t i = 0; i < kArrow.size(); ++i)
        points[i] = {pointer.x + offset.x + kArrow[i].first * 1.25 * scale,
                     pointer.y + offset.y + kArrow[i].second * 1.25 * scale};
    return points;
}

// Tells whether the focus region, seen through the current zoom, comes within a margin of the
// given pixel box. Since the zoom view takes part, the answer can change during a zoom.
bool focus_overlaps_caption(const Recorder &recorder, double x, double top, double width, double height) {
    if (!recorder.focus_region)
        return false;
    // 12 pixels on a 1080 high frame, 8 on a 720 high one.
    double margin = 12 * (recorder.height / 1080.0);
    Box region = map_rect(recorder, *recorder.focus_region);
    return region.right > x - margin && region.left < x + width + margin &&
           region.top < top + height + margin && region.bottom > top - margin;
}

// Lays a premultiplied picture over the frame with its top-left corner at x, y, which may be
// negative or outside the frame.
void blend_picture(std::vector<std::uint8_t> &frame, std::uint32_t frame_width, std::uint32_t frame_height,
                   const RgbaPicture &picture, std::int64_t x, std::int64_t y, float opacity) {
    if (opacity <= 0)
        return;
    // The loops cover only the part shared by picture and frame, so row - y and col - x are never
    // negative. Without a shared part they do not run.
    std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
    std::int64_t x1 = std::min<std::int64_t>(x + picture.width, frame_width);
    std::int64_t y1 = std::min<std::int64_t>(y + picture.height, frame_height);
    for (std::int64_t row = y0; row < y1; ++row)
        for (std::int64_t col = x0; col < x1; ++col) {
            const std::uint8_t *src = &picture.pixels[(static_cast<std::size_t>(row - y) * picture.width +
                                                       static_cast<std::size_t>(col - x)) *
                                                      4];
            std::uint8_t *dst =
                &frame[(static_cast<std::size_t>(row) * frame_width + static_cast<std::size_t>(col)) * 4];
            // Source colours already contain their alpha, so they are scaled by opacity alone: an
            // opaque 200 at opacity 0.5 over 100 gives 100 + 50 = 150.
            float keep = 1.0f - src[3] / 255.0f * opacity;
            for (int i = 0; i < 3; ++i)
                dst[i] = static_cast<std::uint8_t>(
                    std::clamp(src[i] * opacity + dst[i] * keep + 0.5f, 0.0f, 255.0f));
            dst[3] = 255;
        }
}

// Cuts the zoom view out of the picture and scales it to the frame size, mixing the four nearest
// pixels. The result is opaque, as paint_vector_overlays expects, provided the picture copied in
// the unscaled case is.
RgbaPicture zoomed_picture(const Recorder &recorder) {
    const RgbaPicture &picture = recorder.picture;
    const FracRect &z = recorder.zoom_view;
    if (z == FracRect{0, 0, 1, 1} && picture.width == recorder.width && picture.height == recorder.height)
        return picture;
    RgbaPicture frame{recorder.width, recorder.height,
                      std::vector<std::uint8_t>(std::size_t{recorder.width} * recorder.height * 4)};
    // An empty picture has no pixel to sample, so the frame becomes opaque black.
    if (picture.width == 0 || picture.height == 0) {
        for (std::size_t i = 3; i < frame.pixels.size(); i += 4)
            frame.pixels[i] = 255;
        return frame;
    }
    auto pw = static_cast<float>(picture.width), ph = static_cast<float>(picture.height);
    auto fw = static_cast<float>(recorder.width), fh = static_cast<float>(recorder.height);
    float step_x = z.w * pw / fw, step_y = z.h * ph / fh;
    auto at = [&](std::size_t x, std::size_t y, int channel) {
        return static_cast<float>(
            picture.pixels[(y * picture.width + x) * 4 + static_cast<std::size_t>(channel)]);
    };
    for (std::uint32_t Y = 0; Y < recorder.height; ++Y) {
        // The halves line up pixel centres, so at equal size without zoom Y maps to itself. With a
        // step of 0.5 and no offset, Y = 3 gives 3.5 * 0.5 - 0.5 = 1.25: three quarters of row 1
        // and one quarter of row 2. The clamp keeps edge samples inside the picture.
        float sy = std::clamp((static_cast<float>(Y) + 0.5f) * step_y + z.y * ph - 0.5f, 0.0f, ph - 1);
        auto y0 = static_cast<std::size_t>(std::floor(sy));
        // On the last row the neighbour is the row itself, which avoids reading past the end.
        std::size_t y1 = std::min<std::size_t>(y0 + 1, picture.height - 1);
        float fy = sy - static_cast<float>(y0);
        for (std::uint32_t X = 0; X < recorder.width; ++X) {
            float sx = std::clamp((static_cast<float>(X) + 0.5f) * step_x + z.x * pw - 0.5f, 0.0f, pw - 1);
            auto x0 = static_cast<std::size_t>(std::floor(sx));
            std::size_t x1 = std::min<std::size_t>(x0 + 1, picture.width - 1);
            float fx = sx - static_cast<float>(x0);
            std::uint8_t *out = &frame.pixels[(std::size_t{Y} * recorder.width + X) * 4];
            for (int ch = 0; ch < 3; ++ch) {
                // Mixes along x within the two rows, then between the rows; the added 0.5 makes
                // the cast round to nearest.
                float v = (at(x1, y1, ch) * fx + at(x0, y1, ch) * (1 - fx)) * fy +
                          (at(x1, y0, ch) * fx + at(x0, y0, ch) * (1 - fx)) * (1 - fy) + 0.5f;
                out[ch] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
            }
            out[3] = 255;
        }
    }
    return frame;
}

// Produces one video frame: overlays are worked out first, as that moves the caption and the key
// depends on the outcome. If the key equals the last one, the stored pixels are sent again;
// otherwise the frame is painted. Either way emit_frame is called once, and its error is passed
// on.
std::expected<void, std::string> capture_frame(Recorder &recorder) {
    Overlays shown = work_out_overlays(recorder);
    std::string key = frame_key(recorder, shown);
    if (recorder.last_frame && recorder.last_frame->key == key)
        return emit_frame(recorder, recorder.last_frame->pixels, std::move(key));

    // Painting goes from back to front: zoomed picture, ring, click and pointer, then the fading
    // card over them, and the caption on top of everything.
    std::vector<std::uint8_t> pixels = zoomed_picture(recorder).pixels;
    paint_vector_overlays(recorder, pixels, shown);
    if (shown.fade)
        blend_picture(pixels, recorder.width, recorder.height, recorder.card_fade->card, 0, 0, *shown.fade);
    if (shown.caption_opacity) {
        const CaptionBar &bar = *recorder.caption;
        float f = std::clamp(bar.position, 0.0f, 1.0f);
        // Eases the move so that it starts and stops gently. At position 0.25, e is 0.0625 * 2.5 =
        // 0.15625; between bottom 900 and top 100 the bar then sits at 775.
        float e = f * f * (3 - 2 * f);
        auto y =
            quvo::saturating_i32(static_cast<double>(std::round(bar.bottom + (bar.top - bar.bottom) * e)));
        blend_picture(pixels, recorder.width, recorder.height, bar.picture, bar.x, y, *shown.caption_opacity);
    }
    return emit_frame(recorder, std::move(pixels), std::move(key));
}

// Captures frames until the time is filled and stops at the first one that fails. A frame count of
// zero captures nothing.
std::expected<void, std::string> hold_for_ms(Recorder &recorder, std::uint64_t milliseconds) {
    std::uint64_t n = frames_for_seconds(recorder.fps, static_cast<float>(milliseconds) / 1000.0f);
    for (std::uint64_t i = 0; i < n; ++i)
        if (auto done = capture_frame(recorder); !done)
            return done;
    return {};
}

// Works like hold_for_ms; a negative time counts as zero.
std::expected<void, std::string> hold_for_seconds(Recorder &recorder, float seconds) {
    std::uint64_t n = frames_for_seconds(recorder.fps, std::max(seconds, 0.0f));
    for (std::uint64_t i = 0; i < n; ++i)
        if (auto done = capture_frame(recorder); !done)
            return done;
    return {};
}

// Moves the view smoothly to the region, or back to the whole picture when none is given. A
// failing frame ends it at once and leaves the view part of the way.
std::expected<void, std::string> zoom_animation(Recorder &recorder, std::optional<FracRect> region,
                                                float seconds) {
    FracRect target{0, 0, 1, 1};
    if (region) {
        // The view is 1.16 times the region's larger fraction, between 0.32 and 1. Equal fractions
        // on both sides keep the proportions. For a region at (0.7, 0.1) sized 0.2 by 0.1, b is
        // 0.32 and the centre (0.8, 0.15); x becomes 0.64, while y would be -0.01 and is clamped
        // to 0.
        float b = std::min(std::max({region->w * 1.16f, region->h * 1.16f, 0.32f}), 1.0f);
        float cx = region->x + region->w / 2, cy = region->y + region->h / 2;
        target = {std::clamp(cx - b / 2, 0.0f, 1 - b), std::clamp(cy - b / 2, 0.0f, 1 - b), b, b};
    }
    // A copy is needed because zoom_view is overwritten on every pass.
    FracRect start = recorder.zoom_view;
    std::uint64_t n = at_least_one_frame(recorder, std::max(seconds, 0.0f));
    // Counting from 1 avoids repeating the starting view and puts the last frame at t = 1.
    for (std::uint64_t k = 1; k <= n; ++k) {
        float t = std::min(static_cast<float>(k) / static_cast<float>(n), 1.0f);
        float e = t * t * (3 - 2 * t);
        recorder.zoom_view = {start.x + (target.x - start.x) * e, start.y + (target.y - start.y) * e,
                              start.w + (target.w - start.w) * e, start.h + (target.h - start.h) * e};
        if (auto done = capture_frame(recorder); !done)
            return done;
    }
    // Sets the exact target, free of rounding from the easing. zoomed_picture compares the view
    // with the full one exactly, and would otherwise resample every later frame.
    recorder.zoom_view = target;
    return {};
}

// Replaces any earlier highlight. Its span is exactly the frames captured here, and it stays
// stored afterwards; the clock test in work_out_overlays ends its display.
std::expected<void, std::string> highlight_ring(Recorder &recorder, FracRect rect, float seconds) {
    std::uint64_t n = frames_for_seconds(recorder.fps, std::max(seconds, 0.0f));
    recorder.highlight = Highlight{rect, recorder.video_clock, recorder.video_clock + n};
    for (std::uint64_t i = 0; i < n; ++i)
        if (auto done = capture_frame(recorder); !done)
            return done;
    return {};
}

// Fills the time with frames until the narration is over, so the chapter does not begin while it
// is still running. The loop relies on each successful capture moving video_clock forward.
std::expected<void, std::string> chapter_step(Recorder &recorder, std::string_view title) {
    while (recorder.video_clock < recorder.narration_end_frame)
        if (auto done = capture_frame(recorder); !done)
            return done;
    add_chapter(recorder, title);
    return {};
}

// Marks the current frame as the chapter's start; a blank title adds no chapter. The trimmed view
// points into the caller's text, so a copy is stored.
void add_chapter(Recorder &recorder, std::string_view title) {
    std::string_view trimmed = trim_white_space(title);
    if (!trimmed.empty())
        recorder.chapters.push_back({recorder.video_clock, std::string(trimmed)});
}

} // namespace kolvane
