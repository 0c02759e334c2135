// Recording steps: what a viewer sees of each action, counted in video frames.
#include "recording/steps.hpp"

#include "automation/words.hpp"
#include "recording/compose.hpp"
#include "recording/narrate_step.hpp"
#include "recording/stop.hpp"
#include "recording/text.hpp"
#include "recording/title_caption.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <cmath>

namespace kolvane {

// Turns the runner's actions into runs of video frames by changing the recorder's overlay state
// and then capturing frames that show it. Time is counted in frames on the recorder's video clock,
// so a step lasts as many frames as its seconds need at the recording's frame rate. Rectangles
// come in as window pixels and are converted to fractions of the kept picture before they reach
// the drawing code. The recorder itself lives in an optional slot, filled by the start step and
// emptied by the stop step. A failed capture ends its step at once and passes the error text up.
RgbaPicture picture_from_window(const WindowPicture &window) {
    return {window.width, window.height, window.rgba};
}

// Divides by the size of the picture kept now, so a new picture must be kept before rectangles
// measured in it are converted. In a 1280 by 800 picture, the rectangle 320, 200, 640, 80 becomes
// 0.25, 0.25, 0.5, 0.1. Nothing is clamped: a rectangle reaching outside the picture gives
// fractions below 0 or above 1.
FracRect region_fractions(const Recorder &recorder, PixelRect rect) {
    auto pw = static_cast<float>(std::max<std::uint32_t>(recorder.picture.width, 1));
    auto ph = static_cast<float>(std::max<std::uint32_t>(recorder.picture.height, 1));
    return {rect.x / pw, rect.y / ph, rect.w / pw, rect.h / ph};
}

std::expected<void, std::string> move_pointer_to_region(Recorder &recorder, PixelRect rect, bool text_box) {
    if (!recorder.pointer)
        return {};
    FracRect region = region_fractions(recorder, rect);
    FracPoint target = text_box ? FracPoint{region.x + region.w * 0.86f, region.y + region.h * 0.6f}
                                : FracPoint{region.x + region.w * 0.5f, region.y + region.h * 0.5f};
    // The first glide of a recording has no earlier position, so it starts a little below the
    // middle of the picture.
    FracPoint start = recorder.pointer_position.value_or(FracPoint{0.5f, 0.62f});
    // At least one frame, so that the division by n below is defined and the pointer reaches its
    // target at any frame rate.
    std::uint64_t n = std::max<std::uint64_t>(frames_for_seconds(recorder.fps, 0.7f), 1);
    std::uint64_t now = recorder.video_clock;
    // The highlight begins halfway through the glide and outlasts the click. At 30 fps n is 21, so
    // it runs from frame now + 10 to now + 63, while the glide ends at now + 21.
    recorder.highlight = Highlight{region, now + n / 2, now + frames_for_seconds(recorder.fps, 1.4f) + n};
    recorder.focus_region = region;
    for (std::uint64_t i = 1; i <= n; ++i) {
        float t = std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f);
        // Smoothstep easing: slow at both ends, fastest in the middle. t = 0.25 gives about 0.16,
        // t = 0.5 gives 0.5 and t = 1 gives exactly 1.
        float e = (3 - 2 * t) * t * t;
        recorder.pointer_position =
            FracPoint{start.x + (target.x - start.x) * e, start.y + (target.y - start.y) * e};
        if (auto done = capture_frame(recorder); !done)
            return done;
    }
    // Stamped after the glide, when capturing has moved the clock on, so the click starts once the
    // pointer has arrived.
    recorder.click = Click{target, recorder.video_clock};
    std::uint64_t clicking = frames_for_seconds(recorder.fps, 0.35f);
    for (std::uint64_t i = 0; i < clicking; ++i)
        if (auto done = capture_frame(recorder); !done)
            return done;
    return {};
}

// Cuts only at spaces, which never splits a UTF-8 character, then picks up to 14 cuts spread
// evenly over the text. An empty text still gives one prefix, the empty one.
std::deque<std::string> typing_prefixes(std::string_view text) {
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ')
            cuts.push_back(i);
    cuts.push_back(text.size());
    std::size_t n = cuts.size();
    std::size_t m = std::min<std::size_t>(std::max<std::size_t>(n, 1), 14);
    std::deque<std::string> prefixes;
    for (std::size_t j = 1; j <= m; ++j) {
        // Rounding up makes the last pick the last cut, the whole text. With 20 words and 14
        // prefixes, j = 1 gives (20 + 13) / 14 = 2, so typing opens with two words, and j = 14
        // gives 20.
        std::size_t number = (j * n + m - 1) / m; // ceil(j × n / m), counted from 1
        prefixes.emplace_back(text.substr(0, cuts[number - 1]));
    }
    return prefixes;
}

float typing_prefix_seconds(std::size_t prefixes) {
    return 1.6f / static_cast<float>(std::max<std::size_t>(prefixes, 1));
}

// One second plus reading time at 2.6 words a second, but never under 2.5 s. Up to three words
// stay at that minimum; 13 words get 6 s.
float caption_reading_seconds(std::string_view text) {
    auto words = static_cast<float>(split_white_space(text).size());
    return std::max(2.5f, 1.0f + words / 2.6f);
}

std::expected<void, std::string> caption_step(Recorder &recorder, std::string_view text,
                                              std::optional<float> seconds) {
    return draw_caption_bar(recorder, text, seconds.value_or(caption_reading_seconds(text)));
}

std::expected<quvo::Json, std::string> title_step(Recorder &recorder, bool dark, std::string_view title,
                                                  std::string_view subtitle,
                                                  std::optional<std::string_view> chapter,
                                                  std::optional<float> seconds) {
    recorder.dark = dark;
    if (auto done = draw_title_card(recorder, title, subtitle, seconds.value_or(3.0f), chapter); !done)
        return std::unexpected(done.error());
    return quvo::Json::null();
}

std::expected<quvo::Json, std::string> title_step(Recorder &recorder, bool dark, std::string_view title,
                                                  std::string_view subtitle,
                                                  std::optional<std::string_view> chapter,
                                                  std::optional<float> seconds,
                                                  const TitleNarration &narration) {
    float card_seconds = seconds.value_or(3.0f);
    // Spoken before the card is drawn because the result carries the length the card must cover.
    // If narration fails, the step ends here and no card is drawn.
    auto spoken = narrate_step(&recorder, narration.settings, narration.silence_announced, narration.text,
                               std::nullopt, false);
    if (!spoken)
        return std::unexpected(spoken.error());
    // Narration can only lengthen the card: with the default 3 s, a 4.2 s narration gives 4.2 s,
    // while a requested 6 s stays 6 s. A result without a numeric length leaves the time as it
    // was.
    if (const quvo::Json *length = spoken->find("seconds"); length && length->is_number())
        if (auto value = length->as_double(); value && !std::isnan(*value))
            card_seconds = std::max(card_seconds, narrow_to_f32(*value));
    recorder.dark = dark;
    if (auto done = draw_title_card(recorder, title, subtitle, card_seconds, chapter); !done)
        return std::unexpected(done.error());
    return std::move(*spoken);
}

std::expected<void, std::string> zoom_step(Recorder &recorder, std::optional<PixelRect> rect,
                                           std::optional<float> seconds) {
    std::optional<FracRect> region;
    if (rect)
        region = region_fractions(recorder, *rect);
    return zoom_animation(recorder, region, seconds.value_or(0.9f));
}

std::expected<void, std::string> highlight_step(Recorder &recorder, PixelRect rect,
                                                std::optional<float> seconds) {
    return highlight_ring(recorder, region_fractions(recorder, rect), seconds.value_or(1.5f));
}

std::expected<void, std::string> hold_picture(Recorder &recorder, const RgbaPicture &picture, bool dark,
                                              float seconds) {
    // The picture and theme are replaced before the hold, so its frames already show the state
    // after the action.
    keep_picture(recorder, picture);
    recorder.dark = dark;
    return hold_for_seconds(recorder, seconds);
}

std::expected<quvo::Json, std::string> record_start_step(std::optional<Recorder> &slot,
                                                         const RecordingStart &settings,
                                                         const RgbaPicture &first,
                                                         const NarrationSettings &narration) {
    // Checked before anything is opened, so a second start leaves the running recording as it is.
    if (slot)
        return std::unexpected("a recording is running already (record stop first)");
    auto recorder = start_recording(settings, first);
    if (!recorder)
        return std::unexpected(recorder.error());
    recorder->narration = narration;
    // The slot is filled only once the start has succeeded. The detail below reads from the slot,
    // since the local recorder has been moved from.
    slot = std::move(*recorder);
    return record_start_detail(settings.video, *slot);
}

std::expected<quvo::Json, std::string> record_stop_step(std::optional<Recorder> &slot) {
    if (!slot)
        return std::unexpected("nothing is being recorded");
    // The slot is emptied before the stop is tried, so even a failed stop leaves it free for a new
    // recording, and stopping again reports that nothing is being recorded.
    Recorder recorder = std::move(*slot);
    slot.reset();
    auto report = stop_recording(std::move(recorder));
    if (!report)
        return std::unexpected(report.error());
    quvo::Json detail = quvo::Json::object();
    detail.set("recording", std::move(*report));
    return detail;
}

quvo::Json record_start_detail(const std::filesystem::path &file, const Recorder &recorder) {
    quvo::Json detail = quvo::Json::object();
    detail.set("recording", quvo::Json::string(quvo::unicode::replace_invalid_utf8(file.string())));
    detail.set("width", quvo::Json::integer(recorder.width));
    detail.set("height", quvo::Json::integer(recorder.height));
    detail.set("fps", quvo::Json::integer(recorder.fps));
    return detail;
}

// Rounded to milliseconds: 100 frames at 30 fps give 3.333.
double video_seconds(const Recorder &recorder) {
    double seconds = static_cast<double>(recorder.video_clock) / std::max<std::uint32_t>(recorder.fps, 1);
    return std::round(seconds * 1000) / 1000;
}

} // namespace kolvane
