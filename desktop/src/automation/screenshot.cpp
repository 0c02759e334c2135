// Regions of the last frame in pixels, and screenshots written by extension.
#include "automation/screenshot.hpp"

#include "automation/lookups.hpp"
#include "automation/words.hpp"
#include "shell/files.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kolvane {
namespace {

using K = ActionKind;

// Pixels from an outside float: NaN and negatives give 0, anything huge the largest width.
std::uint32_t whole_pixels(double x) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(quvo::saturating_u64(x), std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t nearest_pixels(float x) {
    // Halves round away from zero, so 10.5 gives 11; whole_pixels then limits the range.
    return whole_pixels(std::round(static_cast<double>(x)));
}

// Gives the name back only when the last frame drew a region under it, so callers never get a
// region they cannot look up.
std::optional<std::string> named(const App &app, std::string name) {
    if (app.last_regions.rects.contains(name))
        return name;
    return std::nullopt;
}

// The region of the input: its own spelling when a drawn row matches the name but for ASCII case.
std::string input_region(const App &app, std::string_view input) {
    constexpr std::string_view prefix = "input:";
    // A row drawn as "input:Mass" is found for "mass". The drawn spelling is returned because the
    // later lookup in the map is exact.
    for (const auto &[name, rect] : app.last_regions.rects)
        if (name.starts_with(prefix) && equals_ignoring_ascii_case(name.substr(prefix.size()), input))
            return name;
    // No drawn row matches, so `named` turns this into an empty optional.
    return fmt::format("input:{}", input);
}

std::string_view tab_name(PageTab tab) {
    switch (tab) {
    case PageTab::Inputs:
        return "inputs";
    case PageTab::Figures:
        return "figures";
    case PageTab::Explanation:
        break;
    }
    return "explanation";
}

std::string extension_lower(const std::filesystem::path &file) {
    // The extension keeps its dot and is the last one only: "Plot.PNG" gives ".png".
    return lower_ascii(file.extension().string());
}

} // namespace

// Names the region an action would be clicked at, judged by the last frame. Empty means that the
// action has no such region or that it was not drawn; reveal_input takes that as a reason to
// scroll, the pointer glide as a reason to stay put.
std::optional<std::string> action_region(const App &app, const ActionKind &action) {
    return std::visit(
        [&](const auto &kind) -> std::optional<std::string> {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, K::Home>) {
                return named(app, "home_button");
            } else if constexpr (std::is_same_v<Kind, K::Search>) {
                return named(app, "search_box");
            } else if constexpr (std::is_same_v<Kind, K::Choose>) {
                return named(app, fmt::format("result:{}", kind.index));
            } else if constexpr (std::is_same_v<Kind, K::Open>) {
                if (!kind.capability)
                    return std::nullopt;
                // Stays empty when the model or the capability is not found. The name is then just
                // "capability:", which matches only a region drawn under exactly that name.
                std::string id;
                if (auto pack = find_model_by_name(kind.model))
                    id = capability_id_if_found((*pack)->id, *kind.capability).value_or("");
                return named(app, fmt::format("capability:{}", id));
            } else if constexpr (std::is_same_v<Kind, K::Ask>) {
                return named(app, "ask_box");
            } else if constexpr (std::is_same_v<Kind, K::Set>) {
                return named(app, input_region(app, kind.input));
            } else if constexpr (std::is_same_v<Kind, K::Find>) {
                return named(app, "find");
            } else if constexpr (std::is_same_v<Kind, K::Compute>) {
                return named(app, "compute_button");
            } else if constexpr (std::is_same_v<Kind, K::Reset>) {
                return named(app, "reset_button");
            } else if constexpr (std::is_same_v<Kind, K::Tab>) {
                return named(app, fmt::format("tab:{}", tab_name(kind.tab)));
            } else if constexpr (std::is_same_v<Kind, K::Figure> || std::is_same_v<Kind, K::Enlarge>) {
                auto number = figure_number(app.view, kind.item);
                if (!number)
                    return std::nullopt;
                // Choosing a figure points at its tab, enlarging it at the figure itself: number 2
                // gives "figure_tab:2" or "figure:2".
                constexpr std::string_view prefix = std::is_same_v<Kind, K::Figure> ? "figure_tab" : "figure";
                return named(app, fmt::format("{}:{}", prefix, *number));
            } else if constexpr (std::is_same_v<Kind, K::NextFigure>) {
                return named(app, "next_button");
            } else if constexpr (std::is_same_v<Kind, K::PreviousFigure>) {
                return named(app, "previous_button");
            } else if constexpr (std::is_same_v<Kind, K::Reading>) {
                const auto *index = std::get_if<ItemRef::Index>(&kind.item.value);
                // Only a reading given by number has a region here; one given by words of its
                // title yields none.
                if (index == nullptr)
                    return std::nullopt;
                // The "closest" entry is preferred when both it and the plain reading are drawn
                // under the same number.
                if (auto closest = named(app, fmt::format("closest:{}", index->index)))
                    return closest;
                return named(app, fmt::format("reading:{}", index->index));
            } else if constexpr (std::is_same_v<Kind, K::Close>) {
                return named(app, "close_button");
            } else if constexpr (std::is_same_v<Kind, K::About>) {
                return named(app, "about_button");
            } else if constexpr (std::is_same_v<Kind, K::Theme>) {
                return named(app, "theme_button");
            } else if constexpr (std::is_same_v<Kind, K::Nav>) {
                return named(app, "nav_button");
            } else if constexpr (std::is_same_v<Kind, K::CopyAnswer>) {
                return named(app, "copy_button");
            } else {
                return std::nullopt;
            }
        },
        action.value);
}

// Pieces that do not read as numbers are left out, so the caller has to check the count. "10, 20,
// 300, 200" gives four numbers, "10,,30" two.
std::vector<float> region_numbers(std::string_view text) {
    std::vector<float> numbers;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        std::string_view piece =
            trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        double value = 0;
        if (quvo::read_double(piece, value))
            numbers.push_back(narrow_to_f32(value));
        if (comma == std::string_view::npos)
            return numbers;
        start = comma + 1;
    }
}

// Turns a region name or "x,y,w,h" into a box that lies inside a picture of the given size and has
// at least one pixel. A drawn region's name is tried before the text is read as numbers.
std::expected<PixelBox, std::string> crop_to_region(std::string_view text, const App &app,
                                                    std::uint32_t width, std::uint32_t height,
                                                    float pixels_per_point) {
    std::uint32_t x = 0, y = 0, w = 0, h = 0;
    if (auto found = app.last_regions.rects.find(text); found != app.last_regions.rects.end()) {
        const Rect &r = found->second;
        // Regions hold two corners in points, so they are scaled and the size is their difference.
        // Corners 10,20 and 110,70 at 1.5 pixels per point give x 15, y 30, w 150, h 75.
        x = nearest_pixels(r[0] * pixels_per_point);
        y = nearest_pixels(r[1] * pixels_per_point);
        w = nearest_pixels((r[2] - r[0]) * pixels_per_point);
        h = nearest_pixels((r[3] - r[1]) * pixels_per_point);
    } else if (std::vector<float> numbers = region_numbers(text); numbers.size() == 4) {
        // Numbers in the text are pixels already and are not scaled.
        x = whole_pixels(numbers[0]);
        y = whole_pixels(numbers[1]);
        w = whole_pixels(numbers[2]);
        h = whole_pixels(numbers[3]);
    } else {
        std::vector<std::string_view> names;
        for (const auto &entry : app.last_regions.rects)
            names.push_back(entry.first);
        return std::unexpected(fmt::format("no region \"{}\" on screen: give x,y,w,h in pixels or one of {}",
                                           text, fmt::join(names, ", ")));
    }
    // The comparison keeps the unsigned subtraction from wrapping when the corner lies beyond the
    // edge.
    std::uint32_t room_x = x < width ? width - x : 0;
    std::uint32_t room_y = y < height ? height - y : 0;
    // An empty size is raised to one pixel, then cut to the room left. In a width of 800, x 750
    // with w 100 gives w 50; x 800 leaves no room, so w is 0 and the check below refuses it.
    PixelBox box{x, y, std::min(room_x, std::max(w, 1u)), std::min(room_y, std::max(h, 1u))};
    if (box.w == 0 || box.h == 0)
        return std::unexpected(fmt::format("the region \"{}\" is outside the window", text));
    return box;
}

std::expected<PixelRect, std::string> region_rect(const App &app, GuiPort &port, std::string_view text) {
    // The window size is scaled and rounded the same way as the regions, so both are in the same
    // pixels: 1280 by 800 points at 1.25 make 1600 by 1000.
    float ppp = port.pixels_per_point();
    auto [points_w, points_h] = port.screen_size();
    auto box = crop_to_region(text, app, nearest_pixels(points_w * ppp), nearest_pixels(points_h * ppp), ppp);
    if (!box)
        return std::unexpected(std::move(box.error()));
    return PixelRect{static_cast<float>(box->x), static_cast<float>(box->y), static_cast<float>(box->w),
                     static_cast<float>(box->h)};
}

std::expected<RgbaPicture, std::string> copy_picture(const WindowPicture &picture) {
    // The first factor is widened so that the product is not worked out in 32 bits: 40000 by 30000
    // pixels take 4,800,000,000 bytes, more than 32 bits hold.
    if (picture.rgba.size() < std::uint64_t{picture.width} * picture.height * 4)
        return std::unexpected("the picture has no pixels");
    std::size_t bytes = std::size_t{picture.width} * picture.height * 4;
    // Bytes beyond width * height * 4 are not copied, so the copy has exactly four per pixel.
    return RgbaPicture{picture.width, picture.height,
                       std::vector<std::uint8_t>(picture.rgba.begin(), picture.rgba.begin() + bytes)};
}

std::expected<quvo::Json, std::string> save_screenshot(const App &app, const WindowPicture &window,
                                                       float pixels_per_point,
                                                       const std::filesystem::path &file,
                                                       const std::optional<std::string> &region,
                                                       const std::filesystem::path &root) {
    auto picture = copy_picture(window);
    if (!picture)
        return std::unexpected(std::move(picture.error()));
    if (region) {
        // Measured against the picture's own size, not the window size that region_rect asks the
        // port for, so the row copies below stay within its pixels.
        auto box = crop_to_region(*region, app, picture->width, picture->height, pixels_per_point);
        if (!box)
            return std::unexpected(std::move(box.error()));
        std::vector<std::uint8_t> cut(std::size_t{box->w} * box->h * 4);
        for (std::uint32_t row = 0; row < box->h; ++row) {
            // Rows are found with the full picture's width and packed with the box's width. With a
            // picture 800 wide and a box at x 10, y 5, w 100, row 2 is read from byte (7 * 800 +
            // 10) * 4 = 22440 and written at byte 800.
            const std::uint8_t *from =
                &picture->pixels[(std::size_t{box->y + row} * picture->width + box->x) * 4];
            std::copy_n(from, std::size_t{box->w} * 4, &cut[std::size_t{row} * box->w * 4]);
        }
        *picture = RgbaPicture{box->w, box->h, std::move(cut)};
    }
    const std::string path = file.string();
    // Gives every failure from here on the same opening. The path is made valid UTF-8 for the
    // message alone; the file is written under the path as given.
    auto failed = [&](std::string_view reason) {
        return std::unexpected(
            fmt::format("could not save {}: {}", quvo::unicode::replace_invalid_utf8(path), reason));
    };
    if (auto problem = file_name_problem(file))
        return failed(*problem);
    // The extension alone picks the format, in either case. An unknown or absent one fails before
    // anything is encoded or written.
    const std::string extension = extension_lower(file);
    PictureFormat format = PictureFormat::Png;
    if (extension == ".png")
        format = PictureFormat::Png;
    else if (extension == ".jpg")
        format = PictureFormat::Jpg;
    else if (extension == ".bmp")
        format = PictureFormat::Bmp;
    else if (extension == ".tga")
        format = PictureFormat::Tga;
    else
        return failed("the file name ends in no picture format (.png, .jpg, .bmp, .tga)");
    auto encoded = encode_picture(format, picture->width, picture->height, picture->pixels);
    if (!encoded)
        return failed(encoded.error());
    if (auto written = write_file_whole(file, *encoded, root); !written)
        return failed(written.error());
    quvo::Json detail = quvo::Json::object();
    detail.set("file", quvo::Json::string(quvo::unicode::replace_invalid_utf8(path)));
    // The size after the cut, so a region's screenshot reports the region's pixels and not the
    // window's.
    detail.set("width", quvo::Json::integer(picture->width));
    detail.set("height", quvo::Json::integer(picture->height));
    detail.set("renderer", quvo::Json::string(std::string(renderer_display_name(app.renderer))));
    return detail;
}

} // namespace kolvane
