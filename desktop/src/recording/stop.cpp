// Stopping a recording: the last frames, the sink's end (ffmpeg waited for, or frames.txt) and the report.
#include "recording/stop.hpp"

#include "automation/words.hpp"
#include "recording/compose.hpp"
#include "recording/narrate_step.hpp"
#include "recording/narration_track.hpp"
#include "recording/subtitles.hpp"
#include "shell/files.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <cmath>
#include <sys/stat.h>

namespace kolvane {

namespace fs = std::filesystem;

namespace {

// Ends a recording: captures the frames still owed, closes the frame sink and builds the JSON
// report. With a pipe sink, ffmpeg is waited for and its file checked and renamed, then captions
// are written and narration is mixed into the finished video. With a files sink, captions and the
// narration track come first and frames.txt last, and the report carries commands to run by hand.
// A discard sink yields just the base figures. The helpers add their own keys to one shared
// report, and the first failure replaces that report with an error text.
constexpr const char *kNoFfmpegNote =
    "ffmpeg was not found: the frames and frames.txt are written; run make_video in that folder";

// Every ffmpeg run gets a minute plus four times the video's length.
std::chrono::seconds ffmpeg_time_limit(const Recorder &recorder) {
    double video_seconds =
        static_cast<double>(recorder.video_clock) / std::max<std::uint32_t>(recorder.fps, 1);
    // A recording of 900 frames at 30 fps lasts 30 s, so the limit is 60 + 120 = 180 s. The same
    // limit covers the wait for the encoder and the later mux.
    return std::chrono::seconds(static_cast<std::int64_t>(60 + std::ceil(4 * video_seconds)));
}

// Goes from the least to the most detailed check, and reports the file only after it has been
// renamed to the video's name. The messages name the final video path, not the temporary one.
std::expected<void, std::string> finish_pipe(const Recorder &recorder, PipeSink &pipe, quvo::Json &report) {
    pipe.open = false;
    if (!pipe.ffmpeg)
        return std::unexpected("ffmpeg: it was not started");
    auto limit_seconds = ffmpeg_time_limit(recorder).count();
    ProcessResult result = pipe.ffmpeg->wait(std::chrono::seconds(limit_seconds));
    // The process object is released before the written file is inspected, renamed or removed.
    pipe.ffmpeg.reset();
    // The video gets its name only when ffmpeg ended well and the file is whole; a part file never stays.
    auto fail = [&](std::string message) -> std::expected<void, std::string> {
        std::error_code ignored;
        fs::remove(pipe.written, ignored);
        return std::unexpected(std::move(message));
    };
    // A timeout is handled first, since the file of an encoder that did not finish says nothing
    // useful about the cause.
    if (result.timed_out)
        return fail(fmt::format("ffmpeg did not finish within {} s", limit_seconds));
    // A full disk or a size limit cuts the video, also when ffmpeg ends well: the file system says why.
    if (auto refused = file_growth_refusal(pipe.written))
        return fail(fmt::format("ffmpeg could not write {}: {}", pipe.video.string(), *refused));
    // Comes after the file system's own reason, which tells the user more than an exit status
    // does.
    if (!result.succeeded())
        return fail(
            fmt::format("ffmpeg could not write {} ({})", pipe.video.string(), exit_status_text(result)));
    if (auto problem = written_video_problem(pipe.written, pipe.video))
        return fail(fmt::format("ffmpeg could not write {}: {}", pipe.video.string(), *problem));
    if (auto kept = keep_file_whole(pipe.written, pipe.video); !kept)
        return fail(write_failed_message(pipe.video, kept.error()));
    report.set("file", quvo::Json::string(quvo::unicode::replace_invalid_utf8(pipe.video.string())));
    return {};
}

std::expected<void, std::string> finish_files(const Recorder &recorder, FilesSink &files,
                                              quvo::Json &report) {
    // The last run of equal frames is still waiting for its length. Its duration is written now,
    // followed by a closing line for the last PNG, because ffmpeg's concat demuxer does not honour
    // the final duration reliably without one. With 45 pending frames at 30 fps and 7 files, this
    // adds a duration of 1.500000 and then f000007.png.
    if (files.pending) {
        files.list +=
            fmt::format("\tduration {:.6f}\n", static_cast<double>(files.pending->frames) / recorder.fps);
        files.list += fmt::format("file 'f{:06}.png'\n", files.files_written);
    }
    if (auto written = write_file_whole(files.folder / "frames.txt", files.list, recorder.out_folder);
        !written)
        return std::unexpected(fmt::format("could not write frames.txt: {}", written.error()));
    report.set("frames_folder",
               quvo::Json::string(quvo::unicode::replace_invalid_utf8(files.folder.string())));
    report.set("frames_written", quvo::Json::integer(static_cast<std::int64_t>(files.files_written)));
    report.set("make_video", quvo::Json::string(make_video_command(recorder.fps, files.video)));
    // Only for frames written because ffmpeg was not found; frames asked for by setting get no
    // note.
    if (files.ffmpeg_missing)
        report.set("note", quvo::Json::string(kNoFfmpegNote));
    return {};
}

// The track muxed into the encoded video; the track file goes once it is in.
std::expected<void, std::string> mix_narration(const Recorder &recorder, const fs::path &video,
                                               quvo::Json &report) {
    auto track = build_narration_track(recorder, video);
    if (!track)
        return std::unexpected(track.error());
    // Success with no track means there is nothing to mix: the video stays as encoded and the
    // report gets no audio entry.
    if (!*track)
        return {};
    auto program = probe_ffmpeg();
    if (!program)
        return std::unexpected("ffmpeg went away");
    const std::optional<float> target = recorder.narration.loudness;
    auto loudness = mux_narration(*program, video, **track, target, ffmpeg_time_limit(recorder));
    if (!loudness)
        return std::unexpected(loudness.error());
    // Reached only after a successful mux, so a failed one leaves the track on disk. Failing to
    // delete it does not fail the stop.
    std::error_code ignored;
    fs::remove(**track, ignored);
    quvo::Json audio = quvo::Json::object();
    audio.set("codec", quvo::Json::string("aac"));
    audio.set("rate", quvo::Json::integer(48000));
    // The target as written in the settings (-16.3, not the float's -16.299999237...).
    audio.set("loudness_target_lufs", target
                                          ? float_json(read_finite_f64(format_f32(*target)).value_or(*target))
                                          : quvo::Json::null());
    // The measured loudness is rounded to one decimal, -16.27 to -16.3, and is null when the mux
    // gave no measurement.
    audio.set("loudness_lufs", *loudness ? float_json(std::round(**loudness * 10) / 10) : quvo::Json::null());
    report.set("audio", std::move(audio));
    return {};
}

// Without an encoded video the track stays beside the frames with the command that muxes it.
std::expected<void, std::string> keep_narration_track(const Recorder &recorder, const fs::path &video,
                                                      quvo::Json &report) {
    // The track is built as for an encoded video but never deleted here, because the reported
    // command needs it later.
    auto track = build_narration_track(recorder, video);
    if (!track)
        return std::unexpected(track.error());
    if (!*track)
        return {};
    quvo::Json audio = quvo::Json::object();
    audio.set("track", quvo::Json::string(quvo::unicode::replace_invalid_utf8((*track)->string())));
    audio.set("mux_command", quvo::Json::string(mux_command(video, **track)));
    report.set("audio", std::move(audio));
    return {};
}

} // namespace

// Keeps whole values recognisable as floats in the JSON text: 12 becomes 12.0, while 12.5 or a
// number with an exponent stays as it is. A value the JSON type does not hold as a number is
// returned unchanged.
quvo::Json float_json(double value) {
    quvo::Json number = quvo::Json::number(value);
    if (number.is_number() && number.number_text().find_first_of(".eE") == std::string_view::npos)
        return quvo::Json::number_text(std::string(number.number_text()) + ".0");
    return number;
}

// Must be called after the last frame is captured, since it copies the clock, the distinct frame
// count and the digest as they stand.
quvo::Json base_report(const Recorder &recorder) {
    double seconds = static_cast<double>(recorder.video_clock) / recorder.fps;
    quvo::Json report = quvo::Json::object();
    report.set("frames", quvo::Json::integer(static_cast<std::int64_t>(recorder.video_clock)));
    report.set("fps", quvo::Json::integer(recorder.fps));
    report.set("seconds", float_json(std::round(seconds * 1000) / 1000));
    report.set("width", quvo::Json::integer(recorder.width));
    report.set("height", quvo::Json::integer(recorder.height));
    report.set("distinct_frames", quvo::Json::integer(static_cast<std::int64_t>(recorder.distinct_frames)));
    // Written as 16 zero-padded hex digits in a string, because many JSON readers cannot hold a
    // 64-bit number exactly.
    report.set("digest", quvo::Json::string(fmt::format("{:016x}", recorder.digest)));
    return report;
}

// Takes the recorder by value, so it is used up whether the stop succeeds or not.
std::expected<quvo::Json, std::string> stop_recording(Recorder recorder) {
    // Frames still owed so that neither the caption nor the narration is cut off; the longer need
    // wins. At clock 120, with a caption ending at 150 and narration at 180, left is 60. The
    // comparisons also keep the unsigned subtractions from wrapping.
    std::uint64_t left = 0;
    if (recorder.caption && recorder.caption->end > recorder.video_clock)
        left = recorder.caption->end - recorder.video_clock;
    if (recorder.narration_end_frame > recorder.video_clock)
        left = std::max(left, recorder.narration_end_frame - recorder.video_clock);
    // A video needs at least one frame: a stop straight after the start shows the current picture once.
    if (left == 0 && recorder.video_clock == 0 && !std::holds_alternative<DiscardSink>(recorder.sink))
        left = 1;
    for (std::uint64_t i = 0; i < left; ++i)
        if (auto done = capture_frame(recorder); !done)
            return std::unexpected(done.error());

    quvo::Json report = base_report(recorder);
    // The sink is moved out so that the helpers can change it while reading the recorder. No frame
    // may be captured for the video after this point.
    FrameSink sink = std::move(recorder.sink);
    recorder.sink = DiscardSink{};
    if (auto *pipe = std::get_if<PipeSink>(&sink)) {
        // Has to come before the mixing, which works on the video under its final name, and that
        // name exists only once this succeeds.
        if (auto done = finish_pipe(recorder, *pipe, report); !done)
            return std::unexpected(done.error());
        if (auto done = write_captions(recorder, pipe->video, report); !done)
            return std::unexpected(done.error());
        if (auto done = mix_narration(recorder, pipe->video, report); !done)
            return std::unexpected(done.error());
    } else if (auto *files = std::get_if<FilesSink>(&sink)) {
        if (auto done = write_captions(recorder, files->video, report); !done)
            return std::unexpected(done.error());
        if (auto done = keep_narration_track(recorder, files->video, report); !done)
            return std::unexpected(done.error());
        if (auto done = finish_files(recorder, *files, report); !done)
            return std::unexpected(done.error());
    }
    return report;
}

// Inside single quotes a shell treats everything but the quote itself as plain text. Each quote
// therefore closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
// An empty text becomes a pair of quotes, still one argument.
std::string shell_quote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// The command uses bare file names, so it has to be run in the folder that holds frames.txt. The
// pad filter rounds odd sizes up, 1281 by 801 to 1282 by 802, because yuv420p in libx264 needs
// even sides.
std::string make_video_command(std::uint32_t fps, const fs::path &video) {
    std::string name =
        video.has_filename() ? quvo::unicode::replace_invalid_utf8(video.filename().string()) : "video.mp4";
    // The name is quoted for the shell it will be pasted into: quotes, $(…) and backticks stay text.
    return fmt::format("ffmpeg -f concat -safe 0 -i frames.txt -vf \"fps={},pad=ceil(iw/2)*2:ceil(ih/2)*2\" "
                       "-c:v libx264 -crf 18 -pix_fmt yuv420p -movflags +faststart {}",
                       fps, shell_quote(name));
}

} // namespace kolvane
