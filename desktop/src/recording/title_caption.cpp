// Title cards and caption bars: SVG documents laid out with the card toolkit, then shown in frames.
#include "recording/title_caption.hpp"

#include "recording/card.hpp"
#include "recording/compose.hpp"
#include "recording/text.hpp"

#include <quvo/figures.hpp>
#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kolvane {

namespace {

constexpr const char *kFamily = "Liberation Sans";

// card_palette fills this by position, so reordering the fields would swap colours without a
// compile error.
struct CardPalette {
    const char *background;
    const char *title;
    const char *subtitle;
    const char *accent;
};

CardPalette card_palette(bool dark) {
    if (dark)
        return {"#0b0b10", "#eeedf3", "#a4a1ad", "#f0347a"};
    return {"#f6f4ef", "#19171f", "#57545f", "#c8155a"};
}

// Clamps to the 32-bit range before narrowing, so a huge size cannot wrap round to a small one.
std::uint32_t pixels_from(float value) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(quvo::saturating_u64(value), UINT32_MAX));
}

RgbaPicture as_picture(CardPicture card) {
    return {card.width, card.height, std::move(card.pixels)};
}

// Captures frames one after another and stops at the first failure; those already captured stay in
// the recording. A count of zero does nothing.
std::expected<void, std::string> capture_frames(Recorder &recorder, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i)
        if (auto done = capture_frame(recorder); !done)
            return done;
    return {};
}

// Lays the card out as one block centred vertically, with each line centred by its measured width.
// At 1080 high, one title line and one subtitle line make 82.6 + 48.6 + 40 = 171.2, so the block
// starts at y = 454.4.
std::string title_document(const Recorder &recorder, const std::vector<std::string> &title_lines,
                           const std::vector<std::string> &subtitle_lines) {
    auto fw = static_cast<float>(recorder.width), fh = static_cast<float>(recorder.height);
    float s = fh / 1080.0f;
    // draw_title_card wraps the lines with the same rounded sizes and weights. The two places must
    // change together, or the lines would be measured at one size and drawn at another.
    float T = std::round(70 * s), U = std::round(36 * s), gap = 40 * s;
    CardPalette palette = card_palette(recorder.dark);
    float block = static_cast<float>(title_lines.size()) * 1.18f * T;
    if (!subtitle_lines.empty())
        block += static_cast<float>(subtitle_lines.size()) * 1.35f * U + gap;
    float y = (fh - block) * 0.5f;
    std::string elements;
    // SVG places text by its baseline, so y is the top of the line and 0.95 of the font size is
    // added to reach it. The text is escaped because it may hold markup characters.
    for (const std::string &line : title_lines) {
        float x = (fw - measure_text_width(line, true, T)) * 0.5f;
        elements +=
            fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-family=\"{}, DejaVu Sans\" font-size=\"{}\" "
                        "font-weight=\"700\" fill=\"{}\">{}</text>",
                        x, y + 0.95f * T, kFamily, svg_number(T), palette.title, quvo::xml_escape(line));
        y += 1.18f * T;
    }
    if (!subtitle_lines.empty()) {
        // The accent bar lies inside the gap between title and subtitle, 0.35 of the way down, so
        // it needs no room of its own in the block height.
        elements +=
            fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" rx=\"{:.1f}\" "
                        "fill=\"{}\"/>",
                        (fw - 120 * s) * 0.5f, y + 0.35f * gap, 120 * s, 6 * s, 3 * s, palette.accent);
        y += gap;
        for (const std::string &line : subtitle_lines) {
            float x = (fw - measure_text_width(line, false, U)) * 0.5f;
            elements += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-family=\"{}, DejaVu Sans\" "
                                    "font-size=\"{}\" fill=\"{}\">{}</text>",
                                    x, y + 0.95f * U, kFamily, svg_number(U), palette.subtitle,
                                    quvo::xml_escape(line));
            y += 1.35f * U;
        }
    }
    return fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\"><rect width=\"{0}\" "
        "height=\"{1}\" fill=\"{2}\"/>{3}</svg>",
        recorder.width, recorder.height, palette.background, elements);
}

} // namespace

CaptionSizes caption_sizes(std::uint32_t frame_height) {
    float s = static_cast<float>(frame_height) / 1080.0f;
    CaptionSizes sizes;
    // Small frames stop shrinking here: at height 270 the scaled font would be 9, but 12 is used,
    // and the line height follows from that as 16. At 720 the font is 23 and the line height 30.
    sizes.font = std::max(std::round(34 * s), 12.0f);
    sizes.inset_x = std::round(30 * s);
    sizes.inset_y = std::round(18 * s);
    sizes.line_height = std::round(1.3f * sizes.font);
    sizes.corner = std::round(14 * s);
    sizes.stroke = std::max(2 * s, 1.0f);
    return sizes;
}

TitleFrames title_frames(std::uint32_t fps, float seconds) {
    TitleFrames counts;
    counts.frames = std::max<std::uint64_t>(frames_for_seconds(fps, std::max(seconds, 0.0f)), 1);
    // The fade takes a third of the card but no more than half a second, and at least one frame so
    // that the division by it is defined. For 90 frames with 15 in half a second it is 15; for 6
    // frames it is 2; for 2 frames the third is 0 and becomes 1.
    counts.fade_in = std::max<std::uint64_t>(std::min(counts.frames / 3, frames_for_seconds(fps, 0.5f)), 1);
    return counts;
}

std::expected<void, std::string> draw_caption_bar(Recorder &recorder, std::string_view text, float seconds) {
    // The old caption is still set while its remaining frames are captured, and is removed only
    // afterwards. If its end has already passed, the comparison avoids an unsigned underflow and
    // no frames are added.
    if (recorder.caption) {
        std::uint64_t end = recorder.caption->end;
        auto left = end > recorder.video_clock ? end - recorder.video_clock : 0;
        if (auto done = capture_frames(recorder, left); !done)
            return done;
        recorder.caption.reset();
    }
    std::string_view trimmed = trim_white_space(text);
    // A blank text ends here, after the old caption has run out; draw_title_card uses this to
    // clear the bar before its card.
    if (trimmed.empty())
        return {};

    constexpr const char *kFailed = "the caption could not be drawn";
    auto fw = static_cast<float>(recorder.width), fh = static_cast<float>(recorder.height);
    CaptionSizes size = caption_sizes(recorder.height);
    // Wraps to 78 % of the frame width less the insets: 1437.6 for a frame 1920 wide and 1080
    // high, where each inset is 30. The result must not be empty, since max_element below is
    // dereferenced.
    auto lines = wrap_text_lines(text, false, size.font, 0.78f * fw - 2 * size.inset_x);
    if (lines.empty())
        return std::unexpected(kFailed);
    std::vector<float> widths;
    for (const std::string &line : lines)
        widths.push_back(measure_text_width(line, false, size.font));
    float widest = *std::max_element(widths.begin(), widths.end());
    // The bar shrinks to its widest line but stays 8 pixels narrower than the frame, even when a
    // line is wider than the wrapping allowed for.
    float W = std::min(std::ceil(2 * size.inset_x + widest), fw - 8);
    float H = std::ceil(2 * size.inset_y + static_cast<float>(lines.size()) * size.line_height);
    std::string elements;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        // Centres the line, but keeps half an inset on the left when the bar was capped and the
        // line is too wide for it.
        float x = std::max((W - widths[j]) * 0.5f, size.inset_x * 0.5f);
        float y = size.inset_y + static_cast<float>(j) * size.line_height + 0.98f * size.font;
        elements +=
            fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-family=\"{}, DejaVu Sans\" font-size=\"{}\" "
                        "fill=\"#ffffff\">{}</text>",
                        x, y, kFamily, svg_number(size.font), quvo::xml_escape(lines[j]));
    }
    std::string document = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\"><rect x=\"0\" y=\"0\" "
        "width=\"{0}\" height=\"{1}\" rx=\"{2}\" fill=\"#0b0b10\" fill-opacity=\"0.86\" stroke=\"#f0347a\" "
        "stroke-opacity=\"0.55\" stroke-width=\"{3}\"/>{4}</svg>",
        svg_number(W), svg_number(H), svg_number(size.corner), svg_number(size.stroke), elements);
    // Nothing is recorded before the picture exists, so a failed drawing leaves no caption entry
    // behind.
    auto picture = render_svg(document, pixels_from(W), pixels_from(H));
    if (!picture)
        return std::unexpected(kFailed);

    CaptionBar bar;
    bar.x = quvo::saturating_i32(std::round((fw - W) * 0.5));
    // Leaves 5 % of the frame height below the bar, and stops at the upper edge if the bar is too
    // tall. Two lines at 1080 give H = 36 + 88 = 124 and a bottom place of 902.
    bar.bottom = std::max(std::round(fh - H - 0.05f * fh), 0.0f);
    bar.top = std::round(0.06f * fh);
    bar.start = recorder.video_clock;
    bar.end = recorder.video_clock + at_least_one_frame(recorder, std::max(seconds, 0.0f));
    bar.picture = as_picture(std::move(*picture));
    // The overlap is tested at the bottom place; if the focus would be covered there, the bar
    // starts with position 1 instead of 0.
    bar.position = focus_overlaps_caption(recorder, bar.x, bar.bottom, bar.picture.width, bar.picture.height)
                       ? 1.0f
                       : 0.0f;
    // This entry is what write_captions later turns into subtitles, whereas recorder.caption is
    // the bar now on show. It is added before the bar is moved away, because it reads the bar's
    // times.
    recorder.captions.push_back({bar.start, bar.end, std::string(trimmed)});
    recorder.caption = std::move(bar);
    return {};
}

std::expected<void, std::string> draw_title_card(Recorder &recorder, std::string_view title,
                                                 std::string_view subtitle, float seconds,
                                                 std::optional<std::string_view> chapter) {
    if (auto done = draw_caption_bar(recorder, "", 0); !done)
        return done;
    // Must be tested after the caption has run out, because that moves the clock. Narration that
    // starts at this very frame belongs to the card and plays over it; earlier narration still
    // running is played out first.
    bool narration_for_this_card =
        !recorder.narration_texts.empty() && recorder.narration_texts.back().start == recorder.video_clock;
    if (!narration_for_this_card && recorder.narration_end_frame > recorder.video_clock)
        if (auto done = capture_frames(recorder, recorder.narration_end_frame - recorder.video_clock); !done)
            return done;
    // The chapter is added after the waiting, when the clock stands at the card's first frame.
    if (chapter)
        add_chapter(recorder, *chapter);
    recorder.card_fade.reset();

    float s = static_cast<float>(recorder.height) / 1080.0f;
    float width = 0.8f * static_cast<float>(recorder.width);
    auto title_lines = wrap_text_lines(title, true, std::round(70 * s), width);
    auto subtitle_lines = wrap_text_lines(subtitle, false, std::round(36 * s), width);
    auto card =
        render_svg(title_document(recorder, title_lines, subtitle_lines), recorder.width, recorder.height);
    if (!card)
        return std::unexpected("the title card could not be drawn");
    RgbaPicture picture = as_picture(std::move(*card));

    TitleFrames counts = title_frames(recorder.fps, seconds);
    // Decided once before the loop, so the whole card fades in over the same kind of background:
    // opaque black at the start of a video, the zoomed picture otherwise.
    bool starts_video = recorder.video_clock == 0;
    recorder.highlight.reset();
    recorder.click.reset();
    std::uint64_t hash = frame_hash(picture.pixels);
    for (std::uint64_t i = 1; i <= counts.frames; ++i) {
        // Counting from 1 makes the first frame already faintly visible and reaches full opacity
        // exactly at fade_in. With 15 fade frames, the first has 1/15.
        float opacity =
            i <= counts.fade_in ? static_cast<float>(i) / static_cast<float>(counts.fade_in) : 1.0f;
        // The key names everything that tells the card's frames apart. Once the opacity is 1 the
        // key stays the same, so the last frame's pixels can be reused instead of blended again.
        std::string key = fmt::format("title:{}:{}:{}", hash, static_cast<std::uint32_t>(opacity * 1000),
                                      starts_video ? "true" : "false");
        std::vector<std::uint8_t> pixels;
        if (recorder.last_frame && recorder.last_frame->key == key) {
            pixels = recorder.last_frame->pixels;
        } else {
            if (starts_video) {
                pixels.assign(std::size_t{recorder.width} * recorder.height * 4, 0);
                // The fourth byte of each pixel is alpha; without this the black background would
                // be transparent.
                for (std::size_t p = 3; p < pixels.size(); p += 4)
                    pixels[p] = 255;
            } else {
                pixels = zoomed_picture(recorder).pixels;
            }
            blend_picture(pixels, recorder.width, recorder.height, picture, 0, 0, opacity);
        }
        if (auto done = emit_frame(recorder, std::move(pixels), std::move(key)); !done)
            return done;
    }
    // Stored only after all frames were emitted, with the clock at that point as the start of the
    // fade-out. The picture is moved here because the loop needed it until now.
    recorder.card_fade = CardFade{std::move(picture), recorder.video_clock};
    return {};
}

} // namespace kolvane
