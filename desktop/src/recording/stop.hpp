// Ending a recording: finishing the frame sink and the recording report.
#pragma once

#include "recording/recorder.hpp"

#include <quvo/json.hpp>

namespace kolvane {

// A float for a JSON report: whole values keep their ".0" (3.0, not 3).
quvo::Json float_json(double value);
// The keys every report starts with: frames, fps, seconds, width, height, distinct_frames, digest.
quvo::Json base_report(const Recorder &recorder);
// Plays out the open caption and narration, finishes the sink and reports; the recorder is consumed.
std::expected<quvo::Json, std::string> stop_recording(Recorder recorder);
// The command that makes the video from the frames folder (run inside that folder).
std::string make_video_command(std::uint32_t fps, const std::filesystem::path &video);
// A word the POSIX shell reads back as exactly this text.
std::string shell_quote(std::string_view text);

} // namespace kolvane
