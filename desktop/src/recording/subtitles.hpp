// The side files of a recording: SubRip and WebVTT subtitles, the chapter list and the narration script.
#pragma once

#include "recording/recorder.hpp"

#include <quvo/json.hpp>

#include <array>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

struct SubtitleCue {
    std::string text;
    double start = 0; // seconds
    double end = 0;
    friend bool operator==(const SubtitleCue &, const SubtitleCue &) = default;
};

// "01:02:03,457": hours, minutes, seconds, the separator and milliseconds (halves away from zero).
std::string subtitle_timestamp(double seconds, std::string_view separator);
// "0:05", "12:34", "1:02:03": whole seconds, floored.
std::string clock_text(double seconds);
// Pieces of a text closed after a mark that ends the text or stands before white space; marks stay.
std::vector<std::string> split_clauses(std::string_view text, const std::array<char32_t, 3> &marks);
// At most one line break, at the space nearest the middle, for a cue longer than 42 characters.
std::string wrap_caption_lines(std::string_view text);
// The cues of each span, in span order: long texts cut into readable pieces timed by their length.
std::vector<SubtitleCue> subtitle_cues(const std::vector<SubtitleCue> &spans);
// WebVTT reads &, < and > as markup; they are written as entities there.
std::string escape_webvtt(std::string_view text);

// Writes the side files beside the video and adds "subtitles", "chapters" and "narration" to the report,
// each when there is something to write; the first file that cannot be written ends it.
std::expected<void, std::string> write_captions(const Recorder &recorder, const std::filesystem::path &video,
                                                quvo::Json &report);

} // namespace kolvane
