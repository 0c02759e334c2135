// Thumbnails and contact sheets: frames grabbed by ffmpeg, cards drawn as SVG and laid over them.
#include "recording/course_pictures.hpp"

#include "recording/text.hpp"
#include "shell/files.hpp"
#include "shell/process.hpp"

#include <quvo/figures.hpp>
#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <stb_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace kolvane {

namespace {

// Turns a finished video into a title thumbnail and a sheet of small frames with their times.
// draw_lesson_pictures picks the times, grab_frames has one ffmpeg run write the wanted frames as
// PNG files and reads them back as RGBA, and the two draw functions lay rendered SVG over them and
// save through write_png. Failures travel up as text in std::expected, and the first one ends the
// work. The frame files have fixed names, so runs going on at the same time need separate work
// folders.
constexpr const char *kCardFamily = "Liberation Sans";
constexpr std::uint32_t kThumbWidth = 1280;
constexpr std::uint32_t kThumbHeight = 720;
// The sheet holds 6 columns and 4 rows: 6 × 392 + 8 = 2360 wide and 4 × 254 + 8 = 1024 high. These
// sizes and the cell steps in draw_contact_sheet must change together.
constexpr std::uint32_t kSheetWidth = 2360;
constexpr std::uint32_t kSheetHeight = 1024;

std::string extension_of(std::string_view path) {
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "out.v2/sheet" has no extension.
    // Lower-casing lets "A.PNG" match "png".
    const auto dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return quvo::unicode::lower(path.substr(dot + 1));
}

// Source-over of a premultiplied picture onto an opaque one of at least its size at (x, y).
void blend_premultiplied(CardPicture &dst, const CardPicture &src, std::uint32_t x, std::uint32_t y) {
    for (std::uint32_t row = 0; row < src.height && y + row < dst.height; ++row) {
        for (std::uint32_t col = 0; col < src.width && x + col < dst.width; ++col) {
            const std::uint8_t *s = &src.pixels[(std::size_t{row} * src.width + col) * 4];
            std::uint8_t *d = &dst.pixels[(std::size_t{y + row} * dst.width + x + col) * 4];
            // The source colour already carries its alpha, so it is added unscaled and only the
            // picture below is weighted. Adding 127 rounds the division to nearest: 100 at alpha
            // 128 over 200 gives 100 + (200 × 127 + 127) / 255 = 200. The cap matters only where a
            // colour exceeds its alpha, which would otherwise wrap the byte.
            const unsigned keep = 255u - s[3];
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>(std::min(255u, s[k] + (d[k] * keep + 127u) / 255u));
            d[3] = static_cast<std::uint8_t>(std::min(255u, s[3] + (d[3] * keep + 127u) / 255u));
        }
    }
}

// Straight RGBA drawn 1:1 at (x, y), source-over (frames are opaque, so this is a copy for them).
void blend_straight(CardPicture &dst, const CardPicture &src, std::uint32_t x, std::uint32_t y) {
    for (std::uint32_t row = 0; row < src.height && y + row < dst.height; ++row) {
        for (std::uint32_t col = 0; col < src.width && x + col < dst.width; ++col) {
            const std::uint8_t *s = &src.pixels[(std::size_t{row} * src.width + col) * 4];
            std::uint8_t *d = &dst.pixels[(std::size_t{y + row} * dst.width + x + col) * 4];
            // Here the colour does not carry its alpha, so both sides are weighted. At alpha 255
            // the result is exactly the source byte.
            const unsigned a = s[3];
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>((s[k] * a + d[k] * (255u - a) + 127u) / 255u);
            d[3] = static_cast<std::uint8_t>(a + (d[3] * (255u - a) + 127u) / 255u);
        }
    }
}

std::string join_path(const std::string &folder, std::string_view name) {
    // An empty folder gives the bare name, relative to the current directory; joining with a slash
    // would point at the root.
    if (folder.empty())
        return std::string(name);
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

} // namespace

PictureResult run_ffmpeg(std::string_view program, const std::vector<std::string> &arguments) {
    std::vector<std::string> argv{std::string(program)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ProcessOptions options;
    // ffmpeg listens for key commands on standard input, so it is given none. Of its output only
    // standard error is kept, for the failure message below.
    options.input = InputMode::Null;
    options.output = OutputMode::Discard;
    options.error = OutputMode::Pipe;
    options.time_limit = std::chrono::minutes(10);
    auto child = ChildProcess::spawn(argv, options);
    if (!child)
        return std::unexpected(fmt::format("could not start ffmpeg: {}", child.error()));
    const ProcessResult result = child->wait();
    if (result.succeeded())
        return {};
    // Trimming comes before the search for a line break; otherwise the break that ends the output
    // would make the last line empty. Invalid bytes are replaced first because the text goes into
    // a message.
    const std::string error(trim_white_space(quvo::unicode::replace_invalid_utf8(result.error)));
    const auto newline = error.find_last_of('\n');
    std::string last = newline == std::string::npos ? error : error.substr(newline + 1);
    if (!last.empty() && last.back() == '\r')
        last.pop_back();
    return std::unexpected(fmt::format("ffmpeg failed: {}", last));
}

std::expected<CardPicture, std::string> load_image_rgba(const std::string &path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes the decoder deliver four channels whatever the file holds; `channels`
    // receives the file's own count and is not used.
    stbi_uc *data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char *reason = stbi_failure_reason();
        return std::unexpected(fmt::format("could not read {}: {}", path, reason ? reason : "unknown error"));
    }
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    CardPicture picture;
    // The largest width allowed gives a row of 536870911 × 4 = 2147483644 bytes, which still fits
    // a signed 32-bit integer. Pixels are copied only when both sides are positive and the width
    // is in range.
    if (width > 0 && height > 0 && width <= 536'870'911) {
        picture.width = static_cast<std::uint32_t>(width);
        picture.height = static_cast<std::uint32_t>(height);
        picture.pixels.assign(data, data + bytes);
    }
    // The decoder's buffer is released before the size checks return, so the error paths below
    // free it too. The picture has its own copy by now.
    stbi_image_free(data);
    if (width <= 0 || height <= 0)
        return std::unexpected("empty picture");
    if (width > 536'870'911)
        return std::unexpected("picture");
    return picture;
}

PictureResult write_png(const CardPicture &picture, const std::string &path) {
    // The product is taken in size_t so that it does not wrap at 32 bits. A buffer longer than
    // needed is accepted; an empty one is refused even when a zero side makes the need 0.
    const std::size_t need = std::size_t{picture.width} * picture.height * 4;
    if (picture.pixels.empty() || picture.pixels.size() < need)
        return std::unexpected("picture size");
    const std::string ext = extension_of(path);
    PictureFormat format = PictureFormat::Png;
    if (ext == "png")
        format = PictureFormat::Png;
    else if (ext == "jpg" || ext == "jpeg")
        format = PictureFormat::Jpg;
    else if (ext == "bmp")
        format = PictureFormat::Bmp;
    else if (ext == "tga")
        format = PictureFormat::Tga;
    else
        return std::unexpected(fmt::format("could not write {}: {}", path, "no image format has this extension"));
    auto encoded = encode_picture(format, picture.width, picture.height, picture.pixels);
    if (!encoded)
        return std::unexpected(fmt::format("could not write {}: {}", path, encoded.error()));
    if (auto written = write_file_whole(path, *encoded); !written)
        return std::unexpected(fmt::format("could not write {}: {}", path, written.error()));
    return {};
}

std::uint64_t frame_at(const VideoFrames &video, double seconds) {
    // Without this, count - 1 would wrap to the largest number and the upper bound below would be
    // lost.
    if (video.count == 0)
        return 0;
    // A hair over the product, so that 2.3 s at 10 frames a second is frame 23 and not 22.
    const double frame = std::floor(seconds * video.fps + 1e-6);
    // A time at the very end falls one past the last frame: 10 s at 30 frames a second is 300,
    // held to 299 when there are 300 frames.
    return std::min(quvo::saturating_u64(frame), video.count - 1);
}

std::vector<std::string> frame_grab_arguments(const std::string &video,
                                              const std::vector<std::pair<std::uint64_t, std::string>> &frames,
                                              const std::vector<std::string> &paths) {
    // Every branch sees every decoded frame and keeps the one it wants; ffmpeg stops once each output has
    // its frame, so the video is read once, up to the last frame asked for.
    std::string graph = "[0:v]";
    // A single frame is taken straight from the input. Two frames give "[0:v]split=2[s0][s1];"
    // followed by one branch for each label, since a labelled stream can be consumed only once.
    if (frames.size() > 1) {
        graph += fmt::format("split={}", frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            graph += fmt::format("[s{}]", i);
        graph += ";";
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames.size() > 1)
            graph += fmt::format("[s{}]", i);
        // The backslash keeps the comma inside eq() from being read as the separator between
        // filters. The label g plus the index is what -map names below.
        graph += fmt::format("select=eq(n\\,{}),{}[g{}]", frames[i].first, frames[i].second, i);
        if (i + 1 < frames.size())
            graph += ";";
    }
    // -y overwrites without asking, which matters as no one can answer. The log level leaves only
    // errors on standard error, so its last line is useful in a message.
    std::vector<std::string> arguments{"-y", "-hide_banner", "-loglevel", "error", "-i", video,
                                       "-filter_complex", graph};
    // ffmpeg applies output options to the next file named, so each path follows its own -map and
    // frame limit.
    for (std::size_t i = 0; i < frames.size() && i < paths.size(); ++i)
        arguments.insert(arguments.end(), {"-map", fmt::format("[g{}]", i), "-frames:v", "1", paths[i]});
    return arguments;
}

std::expected<std::vector<CardPicture>, std::string> grab_frames(std::string_view ffmpeg, const std::string &video,
                                                                 const VideoFrames &frames,
                                                                 const std::vector<FrameGrab> &grabs,
                                                                 const std::string &work_folder) {
    // Equal frames at one scale are grabbed once.
    std::vector<std::pair<std::uint64_t, std::string>> distinct;
    // For each grab, the index of its picture in `distinct`; grabs of frames A, B, A give 0, 1, 0.
    std::vector<std::size_t> source;
    for (const FrameGrab &grab : grabs) {
        // The key holds the frame number and not the time, so 1.00 s and 1.01 s at 30 frames a
        // second share frame 30. The scale is part of it because one frame may be wanted in two
        // sizes.
        std::pair<std::uint64_t, std::string> key{frame_at(frames, grab.seconds), grab.scale};
        auto found = std::find(distinct.begin(), distinct.end(), key);
        // The index is taken before push_back, which may invalidate `found`. When nothing matched
        // it equals the old size, the very place the new entry gets.
        source.push_back(static_cast<std::size_t>(found - distinct.begin()));
        if (found == distinct.end())
            distinct.push_back(std::move(key));
    }
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        paths.push_back(join_path(work_folder, fmt::format("grab{:02}.png", i)));
        std::remove(paths.back().c_str()); // a file left by an earlier run is no picture of this one
    }
    auto ran = run_ffmpeg(ffmpeg, frame_grab_arguments(video, distinct, paths));
    // A full disk cuts the pictures ffmpeg writes, also when it ends well: the file system says why, where
    // ffmpeg's last line would not.
    std::optional<std::string> refused;
    for (const std::string &path : paths)
        if (struct stat st{}; ::lstat(path.c_str(), &st) == 0) {
            // One existing file is enough to ask about, as they all lie in the same work folder.
            // When ffmpeg made none, its own error is what remains to report.
            if (auto reason = file_growth_refusal(path))
                refused = fmt::format("could not write {}: {}", path, *reason);
            break;
        }
    // A refusal outranks ffmpeg's message and counts even when the run succeeded. ran.error() is
    // read only without a refusal, and then the run is known to have failed.
    if (!ran || refused) {
        for (const std::string &path : paths)
            std::remove(path.c_str());
        return std::unexpected(refused ? *refused : ran.error());
    }
    std::vector<std::optional<CardPicture>> loaded(distinct.size());
    std::optional<std::string> failure;
    for (std::size_t g = 0; g < grabs.size() && !failure; ++g) {
        const std::size_t i = source[g];
        if (loaded[i])
            continue;
        // ffmpeg can end well without writing a picture, for example when the frame number lies
        // beyond what it decoded, so each file is looked for before it is loaded.
        struct stat st{};
        if (::stat(paths[i].c_str(), &st) != 0) {
            failure = fmt::format("ffmpeg gave no picture at {:.3f} s of {}", grabs[g].seconds, video);
            break;
        }
        auto picture = load_image_rgba(paths[i]);
        if (!picture) {
            failure = std::move(picture.error());
            break;
        }
        loaded[i] = std::move(*picture);
    }
    // The files go before the failure is returned, so both outcomes leave the work folder without
    // them.
    for (const std::string &path : paths)
        std::remove(path.c_str());
    if (failure)
        return std::unexpected(std::move(*failure));
    std::vector<CardPicture> pictures;
    for (std::size_t g = 0; g < grabs.size(); ++g)
        pictures.push_back(*loaded[source[g]]);
    return pictures;
}

std::string thumbnail_card_svg(std::string_view title, std::string_view kicker) {
    float size = 84.0f;
    std::vector<std::string> lines = wrap_text_lines(title, true, size, 700.0f);
    // Captures by reference, so each test sees the lines and size of the latest wrap.
    const auto too_wide = [&] {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string &line) { return measure_text_width(line, true, size) > 700.0f; });
    };
    // The title shrinks in steps of 4 from 84, with 44 the smallest size tried, so it is wrapped
    // again at most ten times. Wrapping must be redone each time, since the breaks depend on the
    // size.
    while ((lines.size() > 3 || too_wide()) && size > 44.0f) {
        size -= 4.0f;
        lines = wrap_text_lines(title, true, size, 700.0f);
    }
    // Centres the title block in the 720 pixel height; SVG text is placed by its baseline, hence
    // the shares of the font size. Two lines at 84 give a line height of 92.4, a block of 184.8
    // and a top of 284.4, so the baselines are 360 and 452.4, the kicker's is 250.4 and the bar
    // starts at 495.2.
    const float line_height = 1.1f * size;
    const float block = line_height * static_cast<float>(lines.size());
    const float top = 0.2f * size + (720.0f - block) * 0.5f;
    // Upper-casing comes before escaping; the other way round "&amp;" would become "&AMP;", which
    // is no XML entity.
    std::string body = fmt::format(
        R"(<text x="64" y="{}" font-family="{}" font-size="32" font-weight="700" fill="#f0347a" letter-spacing="1">{}</text>)",
        svg_number(top - 34.0f), kCardFamily, quvo::xml_escape(quvo::unicode::upper(kicker)));
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const float y = static_cast<float>(j) * line_height + (0.9f * size + top);
        body += fmt::format(
            R"(<text x="64" y="{}" font-family="{}" font-size="{}" font-weight="700" fill="#ffffff">{}</text>)",
            svg_number(y), kCardFamily, svg_number(size), quvo::xml_escape(lines[j]));
    }
    body += fmt::format(R"(<rect x="64" y="{}" width="120" height="8" rx="4" fill="#f0347a"/>)",
                        svg_number(block + top + 26.0f));
    body += fmt::format(
        R"(<text x="64" y="664" font-family="{}" font-size="34" font-weight="700" fill="#eeedf3">KOLVANE</text>)",
        kCardFamily);
    // The dark gradient is nearly opaque on the left, behind the title, and fades to nothing at
    // the right edge, where the frame shows through. The last rectangle needs the longer raw
    // string delimiter because url(#g) followed by a quote would end a plain one.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720">)"
           R"(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">)"
           R"(<stop offset="0" stop-color="#0b0b10" stop-opacity="0.96"/>)"
           R"(<stop offset="0.55" stop-color="#0b0b10" stop-opacity="0.88"/>)"
           R"(<stop offset="0.8" stop-color="#0b0b10" stop-opacity="0.25"/>)"
           R"(<stop offset="1" stop-color="#0b0b10" stop-opacity="0"/></linearGradient></defs>)"
           R"svg(<rect width="1280" height="720" fill="url(#g)"/>)svg" +
           body + "</svg>";
}

PictureResult draw_thumbnail(CardPicture frame, std::string_view title, std::string_view kicker,
                             const std::string &output) {
    auto card = render_svg(thumbnail_card_svg(title, kicker), kThumbWidth, kThumbHeight);
    if (!card)
        return std::unexpected("the thumbnail could not be drawn");
    // `frame` was taken by value and is drawn on in place. The card starts at the top left corner
    // and matches the size the thumbnail's grab filter asks for.
    blend_premultiplied(frame, *card, 0, 0);
    return write_png(frame, output);
}

std::vector<double> contact_sheet_times(double duration_seconds) {
    const double slice = duration_seconds / 24.0;
    std::vector<double> times;
    for (int i = 0; i < 24; ++i)
        times.push_back(std::round((i + 0.5) * slice * 1000.0) / 1000.0);
    return times;
}

std::string contact_sheet_label(double seconds) {
    // Whole milliseconds keep the divisions below exact. The tenth is cut, not rounded: 75.26 s is
    // 75260 ms and reads "1:15.2".
    const std::uint64_t ms = quvo::saturating_u64(std::round(seconds * 1000.0));
    return fmt::format("{}:{:02}.{}", ms / 60000, (ms / 1000) % 60, (ms / 100) % 10);
}

PictureResult draw_contact_sheet(const std::vector<CardPicture> &frames, const std::vector<double> &times,
                                 const std::string &output) {
    CardPicture sheet;
    sheet.width = kSheetWidth;
    sheet.height = kSheetHeight;
    sheet.pixels.resize(std::size_t{kSheetWidth} * kSheetHeight * 4);
    // The resized buffer is all zero, thus transparent; this gives the gaps between frames an
    // opaque dark ground.
    for (std::size_t i = 0; i < sheet.pixels.size(); i += 4) {
        sheet.pixels[i] = 0x0b;
        sheet.pixels[i + 1] = 0x0b;
        sheet.pixels[i + 2] = 0x10;
        sheet.pixels[i + 3] = 0xff;
    }
    std::string labels;
    // Stops at the shorter list, so each frame drawn has its time. A cell is 392 × 254 for a 384 ×
    // 216 frame, leaving room for the label: frame 7 sits at column 1, row 1, so at (400, 262)
    // down to 478, with its label's baseline at 500.
    for (std::uint32_t i = 0; i < frames.size() && i < times.size(); ++i) {
        blend_straight(sheet, frames[i], (i % 6) * 392 + 8, (i / 6) * 254 + 8);
        labels += fmt::format(R"(<text x="{}" y="{}" font-family="{}" font-size="20" fill="#d6d4dd">{}</text>)",
                              (i % 6) * 392 + 12, (i / 6) * 254 + 246, kCardFamily, contact_sheet_label(times[i]));
    }
    // All labels go into one SVG of the sheet's size, so a single rendering laid over the finished
    // frames is enough.
    const std::string svg =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>)", kSheetWidth,
                    kSheetHeight, labels);
    auto drawn = render_svg(svg, kSheetWidth, kSheetHeight);
    if (!drawn)
        return std::unexpected("the labels could not be drawn");
    blend_premultiplied(sheet, *drawn, 0, 0);
    return write_png(sheet, output);
}

PictureResult draw_lesson_pictures(std::string_view ffmpeg, const std::string &video, const VideoFrames &frames,
                                   double duration_seconds, std::string_view title, double at_seconds,
                                   std::string_view kicker, const std::string &work_folder,
                                   const std::string &thumbnail_output, const std::string &sheet_output) {
    const std::vector<double> times = contact_sheet_times(duration_seconds);
    // The thumbnail's grab comes first and the sheet's follow in time order; the code below relies
    // on that order.
    std::vector<FrameGrab> grabs{{at_seconds, fmt::format("scale={}:{}", kThumbWidth, kThumbHeight)}};
    for (double t : times)
        grabs.push_back({t, "scale=384:216"});
    auto pictures = grab_frames(ffmpeg, video, frames, grabs, work_folder);
    if (!pictures)
        return std::unexpected(std::move(pictures.error()));
    // The thumbnail is already saved when the sheet is drawn, so a failure there leaves it in
    // place.
    if (auto drawn = draw_thumbnail(std::move(pictures->front()), title, kicker, thumbnail_output); !drawn)
        return drawn;
    // The first picture was moved from, and removing it also lines up the remaining 24 with
    // `times`, index by index.
    pictures->erase(pictures->begin());
    return draw_contact_sheet(*pictures, times, sheet_output);
}

} // namespace kolvane
