// The narration track: spoken clips laid out on the video's time line, muxed in with loudness normalisation.
#pragma once

#include "recording/recorder.hpp"

#include <quvo/json.hpp>

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// Writes "{stem}.narration.wav" beside the video; nothing when no clip was spoken.
std::expected<std::optional<std::filesystem::path>, std::string>
build_narration_track(const Recorder &recorder, const std::filesystem::path &video);

// Runs ffmpeg to its end (killed after `limit`); its standard error, or why it failed.
std::expected<std::string, std::string> run_capture_output(const std::string &program,
                                                           const std::vector<std::string> &arguments,
                                                           std::chrono::seconds limit);
// The last "{...}" block of a text, parsed; nothing when there is none or it is not JSON.
std::optional<quvo::Json> find_json_block(std::string_view text);
// A member read as a number, from a JSON number (finite only) or a decimal text (inf and nan allowed).
std::optional<double> json_finite_number(const quvo::Json &object, std::string_view name);

// The file the mux writes before it replaces the video: "lesson.mp4" gives "lesson.mux.mp4".
std::filesystem::path muxed_path(const std::filesystem::path &video);
// Muxes the track into the video as AAC, normalised to `target` LUFS when given; the final video's measured
// loudness when a target was given and measured (none for a silent track), or why the mux failed.
std::expected<std::optional<double>, std::string>
mux_narration(const std::string &program, const std::filesystem::path &video,
              const std::filesystem::path &track, std::optional<float> target, std::chrono::seconds limit);
// The command that muxes a kept track by hand (frames sink), quoted for a POSIX shell.
std::string mux_command(const std::filesystem::path &video, const std::filesystem::path &track);

} // namespace kolvane
