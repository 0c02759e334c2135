// The narration track and its mux into the video with ffmpeg's two-pass loudnorm.
#include "recording/narration_track.hpp"

#include "automation/words.hpp"
#include "recording/narrate_step.hpp"
#include "recording/stop.hpp"
#include "shell/files.hpp"
#include "shell/process.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <fmt/format.h>
#include <limits>
#include <unistd.h>

namespace kolvane {

namespace fs = std::filesystem;
using quvo::Json;

namespace {

// Lays the spoken clips on one mono 16-bit track as long as the video and has ffmpeg mux it in.
// build_narration_track mixes in 32-bit sums and writes the WAV; mux_narration takes that file,
// measures it in a first ffmpeg run, feeds the figures to loudnorm in a second and, when a target
// is given, measures the finished video in a third. The muxed result is built beside the video and
// takes its name by a rename after the checks. These runs go through run_capture_output, whose
// returned standard error holds the loudness report.
constexpr float kTruePeak = -1.5f;
constexpr float kLoudnessRange = 11.0f;
constexpr float kFinalTarget = -16.0f;

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 is stored as 34 12.
void put_u16(std::vector<std::uint8_t> &out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t> &out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Adds the characters alone, without a terminating zero or padding; a chunk name must therefore
// bring its own four characters, as "fmt " does with its space.
void put_tag(std::vector<std::uint8_t> &out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// Builds a 44-byte header followed by the samples. The 36 is what the RIFF size counts besides the
// samples, so 1000 samples give 2000 data bytes, a RIFF size of 2036 and a file of 2044 bytes. The
// sizes are 32-bit fields, hence the cap on data_bytes; samples beyond it are left out so that
// header and content agree.
std::vector<std::uint8_t> wav_bytes(const std::vector<std::int32_t> &mix, std::uint32_t rate) {
    auto data_bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        std::uint64_t{2} * mix.size(), std::numeric_limits<std::uint32_t>::max() - 36));
    std::vector<std::uint8_t> out;
    out.reserve(44 + std::size_t{data_bytes});
    put_tag(out, "RIFF");
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    // The format chunk has 16 bytes: PCM, one channel, the rate, bytes per second, bytes per
    // sample frame and bits per sample. The last four must change together if the sample size or
    // channel count does.
    put_u32(out, 16);
    put_u16(out, 1);
    put_u16(out, 1);
    put_u32(out, rate);
    put_u32(out, rate * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    // Overlapping clips may add up to more than 16 bits hold. Clamping here flattens the peak, so
    // a sum of 40000 becomes 32767, where a bare cast would wrap it to a negative value.
    for (std::size_t i = 0; i < data_bytes / 2; ++i)
        put_u16(out,
                static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(mix[i], -32768, 32767))));
    return out;
}

std::expected<void, std::string> write_bytes(const fs::path &path, const std::vector<std::uint8_t> &bytes,
                                             const fs::path &root) {
    if (auto written = write_file_whole(path, bytes, root); !written)
        return std::unexpected(write_failed_message(path, written.error()));
    return {};
}

// The clip's sample at track position j, for a clip recorded at another rate.
std::int32_t resampled(const std::vector<std::int16_t> &s, double ratio, std::uint64_t j) {
    // Linear interpolation between the two clip samples around t. With a ratio of 0.5, position 3
    // falls on t = 1.5 and gives the midpoint of samples 1 and 2. Both indexes stop at the last
    // sample, so the clip's end repeats it. The clip must not be empty, because size() - 1 would
    // wrap; add_clip returns early for that case.
    double t = static_cast<double>(j) * ratio;
    double whole = std::floor(t);
    std::size_t last = s.size() - 1;
    std::size_t i0 = std::min<std::size_t>(quvo::saturating_u64(whole), last);
    std::size_t i1 = std::min<std::size_t>(quvo::saturating_u64(whole + 1), last);
    double value = s[i0] + (static_cast<double>(s[i1]) - s[i0]) * (t - whole);
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

// Adds one clip to what the mix already holds, so clips that overlap are heard together. The part
// of a clip that runs past the end of the mix is dropped.
void add_clip(std::vector<std::int32_t> &mix, const SpokenClip &clip, double fps, std::uint32_t rate) {
    if (clip.samples.empty())
        return;
    // The ratio is clip samples per track sample: a 44100 Hz clip on a 22050 Hz track has ratio 2,
    // so its 1000 samples fill 500 positions.
    double ratio = static_cast<double>(clip.rate) / rate;
    std::uint64_t length = quvo::saturating_u64(std::floor(static_cast<double>(clip.samples.size()) / ratio));
    // The start is counted in video frames: frame 45 at 30 fps is 1.5 s, which is position 33075
    // at 22050 Hz.
    std::uint64_t offset = quvo::saturating_u64(std::round(static_cast<double>(clip.start) / fps * rate));
    for (std::uint64_t j = 0; j < length && offset + j < mix.size(); ++j) {
        std::int64_t sample = clip.rate == rate ? clip.samples[j] : resampled(clip.samples, ratio, j);
        // The sum is made in 64 bits, since adding two 32-bit values may overflow, and is then
        // clamped to what the mix can hold.
        std::int64_t sum = mix[offset + j] + sample;
        mix[offset + j] = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
}

std::string loudnorm_measure_filter(float target) {
    return fmt::format("loudnorm=I={}:TP={}:LRA={}:print_format=json", format_f32(target),
                       format_f32(kTruePeak), format_f32(kLoudnessRange));
}

// The "null" output discards the sound, as only the report matters. Unlike the mux, this run sets
// no "-loglevel error": loudnorm prints its report at info level and would be silenced. "-nostats"
// keeps progress lines out of the text that is searched.
std::vector<std::string> measure_arguments(const fs::path &input, bool video_only, float target) {
    std::vector<std::string> args{"-hide_banner", "-nostats", "-i", input.string()};
    if (video_only)
        args.push_back("-vn");
    for (std::string word : {std::string("-af"), loudnorm_measure_filter(target), std::string("-f"),
                             std::string("null"), std::string("-")})
        args.push_back(std::move(word));
    return args;
}

// What loudnorm accepts for each measured value; outside it (a silent track gives -inf) is no measurement.
struct MeasuredValue {
    const char *member;
    double low, high;
};
// The order is that of the values in two_pass_filter's format call: values[0] becomes measured_I
// and values[4] the offset. Moving an entry here means moving its argument there.
constexpr MeasuredValue kMeasured[] = {
    {"input_i", -99, 0},      {"input_tp", -99, 99},      {"input_lra", 0, 99},
    {"input_thresh", -99, 0}, {"target_offset", -99, 99},
};

// The second pass's filter, or "aresample=48000" alone when the track could not be measured.
std::expected<std::string, std::string> two_pass_filter(const std::string &program, const fs::path &track,
                                                        float target, std::chrono::seconds limit) {
    auto output = run_capture_output(program, measure_arguments(track, false, target), limit);
    if (!output)
        return std::unexpected(output.error());
    auto block = find_json_block(*output);
    if (!block)
        return std::unexpected("loudnorm gave no measurement");
    double values[std::size(kMeasured)];
    bool usable = true;
    // Every member is read even after one proved unusable, because the outcomes differ: a missing
    // or unreadable member is an error that stops the mux, while a value such as -inf only selects
    // the plain resampling filter.
    for (std::size_t i = 0; i < std::size(kMeasured); ++i) {
        auto value = json_finite_number(*block, kMeasured[i].member);
        if (!value)
            return std::unexpected(fmt::format("loudnorm gave no {}", kMeasured[i].member));
        values[i] = *value;
        usable = usable && std::isfinite(*value) && *value >= kMeasured[i].low && *value <= kMeasured[i].high;
    }
    if (!usable)
        return std::string("aresample=48000");
    // The measured values let loudnorm apply one linear gain where it can, instead of adjusting
    // the level as it goes. The resampling after it matters because loudnorm may put out 192 kHz
    // sound.
    return fmt::format("loudnorm=I={}:TP={}:LRA={}:measured_I={:.2f}:measured_TP={:.2f}:measured_LRA={:.2f}:"
                       "measured_thresh={:.2f}:offset={:.2f}:linear=true,aresample=48000",
                       format_f32(target), format_f32(kTruePeak), format_f32(kLoudnessRange), values[0],
                       values[1], values[2], values[3], values[4]);
}

// Takes the infinity and NaN spellings in either case and with an optional sign, so "-inf" and
// "+Infinity" are values and not failures. The sign is stripped only for that comparison; an
// ordinary number is read from the unchanged text.
std::optional<double> read_number_word(std::string_view text) {
    std::string lower = lower_ascii(text);
    std::string_view word = lower;
    bool negative = false;
    if (word.starts_with('+') || word.starts_with('-')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    if (word == "inf" || word == "infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (word == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    return read_finite_f64(text);
}

} // namespace

std::expected<std::optional<fs::path>, std::string> build_narration_track(const Recorder &recorder,
                                                                          const fs::path &video) {
    if (recorder.spoken_clips.empty())
        return std::optional<fs::path>();
    // At least 1, because the frame counts are divided by it.
    const double fps = std::max<std::uint32_t>(recorder.fps, 1);
    // The first clip sets the rate of the whole track, and clips with another rate are resampled
    // to it.
    const std::uint32_t rate = recorder.spoken_clips.front().rate;
    // Rounded up so that the track is not shorter than the video, which matters because the mux
    // stops at the shorter of the two. One frame at 30 fps and 16000 Hz is 533.3 samples and gives
    // 534.
    const std::uint64_t length =
        quvo::saturating_u64(std::ceil(static_cast<double>(recorder.video_clock) / fps * rate));
    std::vector<std::int32_t> mix(length, 0);
    // A rate of 0 gives an empty mix, and add_clip would divide by it.
    if (rate > 0)
        for (const SpokenClip &clip : recorder.spoken_clips)
            add_clip(mix, clip, fps, rate);
    fs::path path = side_file_path(video, "narration.wav");
    if (auto written = write_bytes(path, wav_bytes(mix, rate), recorder.out_folder); !written)
        return std::unexpected(written.error());
    return std::optional<fs::path>(path);
}

std::expected<std::string, std::string> run_capture_output(const std::string &program,
                                                           const std::vector<std::string> &arguments,
                                                           std::chrono::seconds limit) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ProcessOptions options;
    // ffmpeg writes its log and the loudnorm report to standard error, so that is the stream kept.
    options.output = OutputMode::Discard;
    options.error = OutputMode::Pipe;
    options.time_limit = limit;
    auto child = ChildProcess::spawn(argv, options);
    if (!child) {
        std::string reason = child.error();
        // The spawn error may already start with its own "cannot start" wording; it is cut off so
        // the final message does not say the same thing twice.
        std::string prefix = "cannot start " + program + ": ";
        if (reason.starts_with(prefix))
            reason.erase(0, prefix.size());
        return std::unexpected(fmt::format("could not start ffmpeg: {}", reason));
    }
    ProcessResult result = child->wait();
    // Tested before the exit code, so that a run ended by the limit is reported as such and not by
    // the status the kill left.
    if (result.timed_out)
        return std::unexpected(fmt::format("ffmpeg did not finish within {} s", limit.count()));
    if (result.exit_code != 0)
        return std::unexpected(
            fmt::format("ffmpeg failed ({}): {}", exit_status_text(result), first_error_line(result.error)));
    return quvo::unicode::replace_invalid_utf8(result.error);
}

std::optional<Json> find_json_block(std::string_view text) {
    // Searching from the end skips braces in earlier log lines. The block runs from the last "{"
    // to the first "}" after it, which fits loudnorm's flat report; of a nested object only the
    // innermost last part would be found.
    std::size_t open = text.rfind('{');
    if (open == std::string_view::npos)
        return std::nullopt;
    std::size_t close = text.find('}', open);
    if (close == std::string_view::npos)
        return std::nullopt;
    auto parsed = quvo::json_parse(text.substr(open, close - open + 1));
    if (!parsed)
        return std::nullopt;
    return std::move(*parsed);
}

std::optional<double> json_finite_number(const Json &object, std::string_view name) {
    const Json *member = object.find(name);
    if (!member)
        return std::nullopt;
    // loudnorm writes its figures as quoted text, for example "-23.45" or "-inf", so this is the
    // branch its report takes. Callers must test for finiteness themselves, since infinity and NaN
    // pass through it.
    if (member->is_string())
        return read_number_word(trim(member->as_string()));
    if (member->is_number()) {
        auto value = member->as_double();
        if (value && std::isfinite(*value))
            return value;
    }
    return std::nullopt;
}

// The muxed video's name made a file of our own: whatever a crashed run or anyone else left there (a link
// above all) is removed, not written through, and the new file is created exclusively.
static std::expected<void, std::string> make_own_file(const fs::path &path) {
    // A name that does not exist yet is the normal case, not a failure.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return std::unexpected(std::error_code(errno, std::generic_category()).message());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::unexpected(std::error_code(errno, std::generic_category()).message());
    ::close(fd);
    return {};
}

fs::path muxed_path(const fs::path &video) {
    fs::path path = video;
    // replace_extension adds the dot itself. The result stays in the video's folder, so the later
    // rename does not cross file systems.
    path.replace_extension("mux.mp4");
    return path;
}

std::expected<std::optional<double>, std::string> mux_narration(const std::string &program,
                                                                const fs::path &video, const fs::path &track,
                                                                std::optional<float> target,
                                                                std::chrono::seconds limit) {
    // Without a target the sound is only resampled, and no measuring run takes place.
    std::string filter = "aresample=48000";
    if (target) {
        auto measured = two_pass_filter(program, track, *target, limit);
        if (!measured)
            return std::unexpected(measured.error());
        filter = std::move(*measured);
    }
    // Created after the measurement, so a failed first pass leaves no file behind.
    fs::path muxed = muxed_path(video);
    if (auto made = make_own_file(muxed); !made)
        return std::unexpected(write_failed_message(muxed, made.error()));
    // The picture comes from the first input and is copied without encoding; the sound comes from
    // the track. "-y" is needed because make_own_file has already created the output, and ffmpeg
    // would otherwise refuse to overwrite it.
    auto mux = run_capture_output(
        program, {"-y",        "-hide_banner",  "-loglevel",  "error",       "-i",        video.string(),
                  "-i",        track.string(),  "-map",       "0:v",         "-map",      "1:a",
                  "-c:v",      "copy",          "-af",        filter,        "-c:a",      "aac",
                  "-b:a",      "160k",          "-ar",        "48000",       "-ac",       "2",
                  "-shortest", "-map_metadata", "-1",         "-fflags",     "+bitexact", "-flags:a",
                  "+bitexact", "-movflags",     "+faststart", muxed.string()},
        limit);
    // The muxed video replaces the silent one only when ffmpeg ended well and the file is whole; on a full
    // disk the file system's reason is the message, not ffmpeg's last line.
    std::optional<std::string> problem = file_growth_refusal(muxed);
    if (!problem && mux)
        problem = mp4_file_problem(muxed);
    if (problem || !mux) {
        // A failed removal is ignored so that the caller gets the reason for the mux failure.
        std::error_code ignored;
        fs::remove(muxed, ignored);
        if (problem)
            return std::unexpected(fmt::format("ffmpeg could not write {}: {}", muxed.string(), *problem));
        return std::unexpected(mux.error());
    }
    std::error_code error;
    // The rename puts the new file in the old one's place in one step, so the video's name does
    // not stand for a half-written file.
    fs::rename(muxed, video, error);
    if (error)
        return std::unexpected(fmt::format("could not replace {}: {}", video.string(), error.message()));
    if (!target)
        return std::optional<double>();

    // The video already has its narration here, so an error from this measurement leaves the muxed
    // file in place. The target passed does not affect input_i, which describes the sound as it
    // came in.
    auto output = run_capture_output(program, measure_arguments(video, true, kFinalTarget), limit);
    if (!output)
        return std::unexpected(output.error());
    auto block = find_json_block(*output);
    auto loudness = block ? json_finite_number(*block, "input_i") : std::nullopt;
    if (!loudness)
        return std::unexpected("loudnorm gave no measurement");
    // A silent video measures -inf: there is no loudness to report.
    if (!std::isfinite(*loudness))
        return std::optional<double>();
    return std::optional<double>(*loudness);
}

std::string mux_command(const fs::path &video, const fs::path &track) {
    // A single pass with the fixed target of -16, without measured values. The paths are quoted
    // for the shell because they may hold spaces or quotes.
    return fmt::format("ffmpeg -i {} -i {} -map 0:v -map 1:a -c:v copy -af loudnorm=I={}:TP={}:LRA={},"
                       "aresample=48000 -c:a aac -b:a 160k -ac 2 -shortest narrated.mp4",
                       shell_quote(quvo::unicode::replace_invalid_utf8(video.string())),
                       shell_quote(quvo::unicode::replace_invalid_utf8(track.string())),
                       format_f32(kFinalTarget), format_f32(kTruePeak), format_f32(kLoudnessRange));
}

} // namespace kolvane
