// Stopping a recording: the last frames, the sink's end (ffmpeg waited for, or frames.txt) and the report.
#include "recording/stop.hpp"

#include "recording/compose.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <cmath>
#include <fstream>

namespace kolvane {

namespace fs = std::filesystem;

namespace {

constexpr const char *kNoFfmpegNote =
    "ffmpeg was not found: the frames and frames.txt are written; run make_video in that folder";

std::string exit_text(const ProcessResult &result) {
    if (result.exit_code)
        return fmt::format("exit status: {}", *result.exit_code);
    return fmt::format("signal: {}", result.signal);
}

std::expected<void, std::string> finish_pipe(const Recorder &recorder, PipeSink &pipe, quvo::Json &report) {
    pipe.open = false;
    if (!pipe.ffmpeg)
        return std::unexpected("ffmpeg: it was not started");
    // ffmpeg gets a minute plus four times the video's length to finish encoding.
    double video_seconds = static_cast<double>(recorder.video_clock) / recorder.fps;
    auto limit_seconds = static_cast<std::int64_t>(60 + std::ceil(4 * video_seconds));
    ProcessResult result = pipe.ffmpeg->wait(std::chrono::seconds(limit_seconds));
    pipe.ffmpeg.reset();
    if (result.timed_out)
        return std::unexpected(fmt::format("ffmpeg did not finish within {} s", limit_seconds));
    if (!result.succeeded())
        return std::unexpected(
            fmt::format("ffmpeg could not write {} ({})", pipe.video.string(), exit_text(result)));
    report.set("file", quvo::Json::string(quvo::unicode::replace_invalid_utf8(pipe.video.string())));
    return {};
}

std::expected<void, std::string> finish_files(const Recorder &recorder, FilesSink &files,
                                              quvo::Json &report) {
    if (files.pending) {
        files.list +=
            fmt::format("\tduration {:.6f}\n", static_cast<double>(files.pending->frames) / recorder.fps);
        files.list += fmt::format("file 'f{:06}.png'\n", files.files_written);
    }
    std::ofstream out(files.folder / "frames.txt", std::ios::binary | std::ios::trunc);
    out << files.list;
    out.close();
    if (!out) {
        std::error_code error(errno ? errno : EIO, std::generic_category());
        return std::unexpected(fmt::format("could not write frames.txt: {}", error.message()));
    }
    report.set("frames_folder",
               quvo::Json::string(quvo::unicode::replace_invalid_utf8(files.folder.string())));
    report.set("frames_written", quvo::Json::integer(static_cast<std::int64_t>(files.files_written)));
    report.set("make_video", quvo::Json::string(make_video_command(recorder.fps, files.video)));
    if (files.ffmpeg_missing)
        report.set("note", quvo::Json::string(kNoFfmpegNote));
    return {};
}

} // namespace

quvo::Json float_json(double value) {
    quvo::Json number = quvo::Json::number(value);
    if (number.is_number() && number.number_text().find_first_of(".eE") == std::string::npos)
        return quvo::Json::number_text(number.number_text() + ".0");
    return number;
}

quvo::Json base_report(const Recorder &recorder) {
    double seconds = static_cast<double>(recorder.video_clock) / recorder.fps;
    quvo::Json report = quvo::Json::object();
    report.set("frames", quvo::Json::integer(static_cast<std::int64_t>(recorder.video_clock)));
    report.set("fps", quvo::Json::integer(recorder.fps));
    report.set("seconds", float_json(std::round(seconds * 1000) / 1000));
    report.set("width", quvo::Json::integer(recorder.width));
    report.set("height", quvo::Json::integer(recorder.height));
    report.set("distinct_frames", quvo::Json::integer(static_cast<std::int64_t>(recorder.distinct_frames)));
    report.set("digest", quvo::Json::string(fmt::format("{:016x}", recorder.digest)));
    return report;
}

std::expected<quvo::Json, std::string> stop_recording(Recorder recorder) {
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
    FrameSink sink = std::move(recorder.sink);
    recorder.sink = DiscardSink{};
    std::expected<void, std::string> finished;
    if (auto *pipe = std::get_if<PipeSink>(&sink))
        finished = finish_pipe(recorder, *pipe, report);
    else if (auto *files = std::get_if<FilesSink>(&sink))
        finished = finish_files(recorder, *files, report);
    if (!finished)
        return std::unexpected(finished.error());
    return report;
}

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

std::string make_video_command(std::uint32_t fps, const fs::path &video) {
    std::string name =
        video.has_filename() ? quvo::unicode::replace_invalid_utf8(video.filename().string()) : "video.mp4";
    // The name is quoted for the shell it will be pasted into: quotes, $(…) and backticks stay text.
    return fmt::format("ffmpeg -f concat -safe 0 -i frames.txt -vf \"fps={},pad=ceil(iw/2)*2:ceil(ih/2)*2\" "
                       "-c:v libx264 -crf 18 -pix_fmt yuv420p -movflags +faststart {}",
                       fps, shell_quote(name));
}

} // namespace kolvane
