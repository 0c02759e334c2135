// The recording side of the runner's steps: pointer glides, typing, captions, titles, zoom and highlight.
#pragma once

#include "recording/recorder.hpp"
#include "shell/gui_port.hpp"

#include <quvo/json.hpp>

#include <deque>
#include <optional>

namespace kolvane {

// A rectangle in window pixels.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// A window picture as the recorder takes it.
RgbaPicture picture_from_window(const WindowPicture &window);

// The rectangle in fractions of the recorder's current picture (each side taken as at least 1).
FracRect region_fractions(const Recorder &recorder, PixelRect rect);

// Glides the drawn pointer to the control in `rect` and clicks it; nothing when the pointer is not drawn.
// `text_box` aims near the right end of a text box (searches and questions).
std::expected<void, std::string> move_pointer_to_region(Recorder &recorder, PixelRect rect, bool text_box);

// The prefixes a search or question is typed in: at most 14, the last the whole text.
std::deque<std::string> typing_prefixes(std::string_view text);
// Seconds of video each prefix is held, so typing takes 1.6 s whatever the length.
float typing_prefix_seconds(std::size_t prefixes);
// How long a caption stays when its action gives no time.
float caption_reading_seconds(std::string_view text);

// The "caption" action while recording.
std::expected<void, std::string> caption_step(Recorder &recorder, std::string_view text,
                                              std::optional<float> seconds);
// The "title" action while recording, without narration; the step's detail (null).
std::expected<quvo::Json, std::string> title_step(Recorder &recorder, bool dark, std::string_view title,
                                                  std::string_view subtitle,
                                                  std::optional<std::string_view> chapter,
                                                  std::optional<float> seconds);
// What a title's narration needs of the runner: the text, the runner's settings and its silence flag.
struct TitleNarration {
    std::string_view text;
    const NarrationSettings &settings;
    bool &silence_announced;
};
// The "title" action with a narration text: the text is spoken first (not blocking) and the card lasts at
// least as long as the narration and its pause; the detail is the narration's result.
std::expected<quvo::Json, std::string> title_step(Recorder &recorder, bool dark, std::string_view title,
                                                  std::string_view subtitle,
                                                  std::optional<std::string_view> chapter,
                                                  std::optional<float> seconds,
                                                  const TitleNarration &narration);
// The "zoom" action: onto the rectangle, or back out without one.
std::expected<void, std::string> zoom_step(Recorder &recorder, std::optional<PixelRect> rect,
                                           std::optional<float> seconds);
// The "highlight" action.
std::expected<void, std::string> highlight_step(Recorder &recorder, PixelRect rect,
                                                std::optional<float> seconds);

// A new window picture held for some seconds of video after an action.
std::expected<void, std::string> hold_picture(Recorder &recorder, const RgbaPicture &picture, bool dark,
                                              float seconds);
// Starts a recording into the runner's slot with the first picture and a copy of the narration settings;
// the step's detail, or why not.
std::expected<quvo::Json, std::string> record_start_step(std::optional<Recorder> &slot,
                                                         const RecordingStart &settings,
                                                         const RgbaPicture &first,
                                                         const NarrationSettings &narration);
// Takes the recorder out of the slot and stops it: {"recording": report}, or why not.
std::expected<quvo::Json, std::string> record_stop_step(std::optional<Recorder> &slot);
// The record start's detail.
quvo::Json record_start_detail(const std::filesystem::path &file, const Recorder &recorder);
// Video time so far, in seconds with three decimals.
double video_seconds(const Recorder &recorder);

} // namespace kolvane
