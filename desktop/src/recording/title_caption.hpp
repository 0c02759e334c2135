// The two texts drawn into videos: the full-frame title card and the caption bar.
#pragma once

#include "recording/recorder.hpp"

#include <optional>

namespace kolvane {

// Caption measures for a frame height: every size scales with height / 1080.
struct CaptionSizes {
    float font = 0;
    float inset_x = 0;
    float inset_y = 0;
    float line_height = 0;
    float corner = 0;
    float stroke = 0;
};
CaptionSizes caption_sizes(std::uint32_t frame_height);

// A title card's frames and how many of them fade in.
struct TitleFrames {
    std::uint64_t frames = 0;
    std::uint64_t fade_in = 0;
};
TitleFrames title_frames(std::uint32_t fps, float seconds);

// Lets the current caption run out, then shows this one (a blank text only ends the current one).
std::expected<void, std::string> draw_caption_bar(Recorder &recorder, std::string_view text, float seconds);
// Emits a title card's frames, fading in; the frames after it fade it out.
std::expected<void, std::string> draw_title_card(Recorder &recorder, std::string_view title,
                                                 std::string_view subtitle, float seconds,
                                                 std::optional<std::string_view> chapter);

} // namespace kolvane
