// The SVG card toolkit on librsvg and cairo, with the card fonts only.
#include "recording/card.hpp"
#include "recording/text.hpp"

#include "catalog/svg_options.hpp"

#include <quvo/figures.hpp>
#include <quvo/unicode.hpp>

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kolvane {

namespace {

// Above 2^28 pixels (a gigabyte of RGBA) no card is drawn.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;
// 2^29 - 1: at 4 bytes a pixel, a row of this width takes 2,147,483,644 bytes, which still fits a
// signed 32-bit int.
constexpr std::uint32_t kMaxWidth = 536'870'911;

const SvgOptions &card_options() {
    return CARD_SVG_OPTIONS.get();
}

// The caller owns the returned handle and must g_object_unref it; null means the text did not
// parse. The options are set before every parse, so render_svg and measure_text_width work under
// the same ones.
RsvgHandle *parse_svg(std::string_view text) {
    use_svg_options_on_this_thread(card_options());
    // No base file: a reference to anything outside the text cannot load.
    return rsvg_handle_new_from_data(reinterpret_cast<const guint8 *>(text.data()), text.size(), nullptr);
}

// Characters XML 1.0 does not allow in a document; a text holding one cannot be parsed.
bool xml_forbids_some(std::string_view text) {
    // decode_at moves pos past the character it reads, so the loop has no step of its own.
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = quvo::unicode::decode_at(text, pos);
        // Tab, line feed and carriage return are the only controls below 0x20 let through. The
        // gaps between the ranges are the surrogates D800 to DFFF and the two values FFFE and
        // FFFF.
        bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                       (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!allowed)
            return true;
    }
    return false;
}

} // namespace

// Non-finite values become "0", so the result can go straight into an SVG attribute.
std::string svg_number(float value) {
    if (!std::isfinite(value))
        return "0";
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc())
        return "0";
    // Shortest digits d.ddd and a decimal exponent, written out without the exponent.
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    auto e = text.find('e');
    // The substring is copied into a string because atoi needs a terminating null; it reads both
    // "+03" and "-02".
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    // With 0.05 the text is "5e-02", point is -1 and one zero goes in front: "0.05". With 12.5 the
    // digits are 125 and point is 2, which splits them into "12.5". With 1200 the digits are 12
    // and point is 4, so two zeros follow: "1200".
    int point = exponent + 1; // digits before the decimal point
    std::string out;
    if (point <= 0)
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else if (static_cast<std::size_t>(point) >= digits.size())
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    else
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    // Returning before the sign is added turns negative zero into plain "0".
    if (out == "0")
        return out;
    return negative ? "-" + out : out;
}

// Each early return after the parse has to release the handle, and once the surface exists, that
// too.
std::optional<CardPicture> render_svg(std::string_view svg, std::uint32_t width, std::uint32_t height) {
    RsvgHandle *handle = parse_svg(svg);
    if (!handle)
        return std::nullopt;
    if (width > kMaxWidth) {
        g_object_unref(handle);
        return std::nullopt;
    }
    // A zero side is raised to 1 before the area check, so the picture has at least one pixel.
    width = std::max<std::uint32_t>(width, 1);
    height = std::max<std::uint32_t>(height, 1);
    // The product is taken in 64 bits, as two 32-bit sides could wrap round and slip under the
    // limit.
    if (std::uint64_t{width} * height > kMaxPixels) {
        g_object_unref(handle);
        return std::nullopt;
    }
    double document_width = width, document_height = height;
    // A document without a pixel size of its own is laid out at the requested size instead.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &document_width, &document_height)) {
        document_width = width;
        document_height = height;
    }
    cairo_surface_t *surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (drawn) {
        cairo_t *cr = cairo_create(surface);
        // The viewport is the document's size, not the picture's, so nothing is scaled: a document
        // 400 wide drawn into a picture 300 wide loses its right 100 pixels.
        RsvgRectangle viewport{0, 0, document_width, document_height};
        drawn = rsvg_handle_render_document(handle, cr, &viewport, nullptr) &&
                cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
    }
    g_object_unref(handle);
    if (!drawn) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Pending drawing must reach memory before the bytes are read directly.
    cairo_surface_flush(surface);
    CardPicture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    const unsigned char *data = cairo_image_surface_get_data(surface);
    auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
    // Cairo keeps premultiplied B, G, R, A in memory on this little-endian machine.
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            // Cairo may pad its rows, so the source steps by stride while the target is tightly
            // packed.
            const unsigned char *from = data + y * stride + x * 4;
            std::uint8_t *to = &picture.pixels[(y * width + x) * 4];
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
        }
    cairo_surface_destroy(surface);
    return picture;
}

// Lays the text out in a throwaway SVG and reads back its extent; blank text is 0 wide, and text
// that cannot be measured gets an estimate.
float measure_text_width(std::string_view text, bool bold, float font_size) {
    if (trim_white_space(text).empty())
        return 0;
    // The estimate is 0.55 of the font size per code point: 10 characters at size 20 give 110.
    float fallback = font_size * static_cast<float>(quvo::unicode::code_point_count(text)) * 0.55f;
    if (xml_forbids_some(text))
        return fallback;
    // The baseline sits two font sizes down in a document three high, which leaves room above and
    // below the letters.
    std::string document = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"{}\"><text x=\"0\" y=\"{}\" "
        "font-family=\"{}, DejaVu Sans\" font-size=\"{}\" font-weight=\"{}\">{}</text></svg>",
        svg_number(3 * font_size), svg_number(2 * font_size), "Liberation Sans", svg_number(font_size),
        bold ? 700 : 400, quvo::xml_escape(text));
    RsvgHandle *handle = parse_svg(document);
    if (!handle)
        return fallback;
    RsvgRectangle viewport{0, 0, 20000, 3.0 * font_size};
    RsvgRectangle ink{}, logical{};
    bool measured = rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, &ink, &logical, nullptr);
    g_object_unref(handle);
    if (!measured)
        return fallback;
    // The text starts at x = 0, so the right edge of its ink serves as the width, including any
    // gap before the first letter.
    double right = ink.x + ink.width;
    return right > 0 ? static_cast<float>(right) : 0.0f;
}

// Fills lines greedily. The whole candidate line is measured again for each added word, which
// costs one SVG parse a time. Words are rejoined with single spaces, and text without words gives
// no lines.
std::vector<std::string> wrap_text_lines(std::string_view text, bool bold, float font_size, float max_width) {
    std::vector<std::string> lines;
    std::string current;
    for (std::string_view word : split_white_space(text)) {
        if (current.empty()) {
            current = word;
            continue;
        }
        std::string candidate = fmt::format("{} {}", current, word);
        if (measure_text_width(candidate, bold, font_size) > max_width) {
            lines.push_back(std::move(current));
            current = word;
        } else {
            current = std::move(candidate);
        }
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

} // namespace kolvane
