// The recorder's frame output: hashing, the three sinks, and starting a recording.
#include "recording/recorder.hpp"
#include "shell/files.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvane {

namespace fs = std::filesystem;

namespace {

// A picture whose buffer disagrees with its size is cut or padded to it, so nothing reads past the end.
void make_opaque(RgbaPicture &picture) {
    // The width is widened first, so the product is not computed in 32 bits.
    picture.pixels.resize(std::size_t{picture.width} * picture.height * 4);
    // Alpha is every fourth byte, from index 3. Setting it also turns the zero bytes added by the
    // resize into opaque black.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4)
        picture.pixels[i] = 255;
}

// The result is the error, so an empty optional means the file was written.
std::optional<std::string> write_png(const fs::path &path, const std::vector<std::uint8_t> &pixels,
                                     std::uint32_t width, std::uint32_t height, const fs::path &root) {
    auto encoded = encode_picture(PictureFormat::Png, width, height, pixels);
    if (!encoded)
        return encoded.error();
    if (auto written = write_file_whole(path, *encoded, root); !written)
        return written.error();
    return std::nullopt;
}

// Stores a run of equal frames as one PNG with a duration. A frame with the pending hash only
// raises the count; a different one closes the pending entry and opens its own. The last run
// therefore stays in files.pending, with no duration line yet, when the frames end.
std::expected<void, std::string> emit_to_files(Recorder &recorder, FilesSink &files,
                                               const std::vector<std::uint8_t> &pixels, std::uint64_t hash) {
    if (files.pending && files.pending->hash == hash) {
        ++files.pending->frames;
        return {};
    }
    std::size_t expected = std::size_t{recorder.width} * recorder.height * 4;
    if (pixels.size() < expected)
        return std::unexpected("frame size");
    // A duration line belongs to the "file" line before it, so it must be added before the next
    // name. Five equal frames at 25 fps give "duration 0.200000".
    if (files.pending)
        files.list +=
            fmt::format("\tduration {:.6f}\n", static_cast<double>(files.pending->frames) / recorder.fps);
    // Counted up before use, so the first picture is f000001.png.
    ++files.files_written;
    std::string name = fmt::format("f{:06}.png", files.files_written);
    if (auto error =
            write_png(files.folder / name, pixels, recorder.width, recorder.height, recorder.out_folder))
        return std::unexpected(write_failed_message(name, *error));
    // The name has no folder, because ffmpeg's concat reader resolves it from the place of the
    // list. The entry is added only after the PNG was written, so the list does not name a picture
    // that failed.
    files.list += fmt::format("file '{}'\n", name);
    files.pending = FilesSink::Pending{hash, 1};
    return {};
}

std::expected<void, std::string> emit_to_pipe(Recorder &recorder, PipeSink &pipe,
                                              const std::vector<std::uint8_t> &pixels) {
    if (!pipe.open || !pipe.ffmpeg)
        return std::unexpected("ffmpeg is closed");
    // A short frame would shift every later frame in ffmpeg's raw stream.
    std::size_t size = std::size_t{recorder.width} * recorder.height * 4;
    if (pixels.size() < size)
        return std::unexpected("frame size");
    // Exactly one frame's bytes are sent; anything beyond them in the buffer is left out to keep
    // the raw stream aligned.
    switch (pipe.ffmpeg->write_input(std::span(pixels.data(), size))) {
    case WriteStatus::Ok:
        return {};
    case WriteStatus::Closed:
        return std::unexpected(fmt::format("ffmpeg stopped taking frames: {}", std::strerror(EPIPE)));
    case WriteStatus::TimedOut:
        return std::unexpected("ffmpeg stopped taking frames: timed out");
    case WriteStatus::Failed:
        break;
    }
    return std::unexpected(fmt::format("ffmpeg stopped taking frames: {}", std::strerror(errno)));
}

} // namespace

// Finishes the recording when the sink goes away: it waits for ffmpeg, checks the file and gives
// it the video's name, or removes it. A destructor returns nothing, so a failure shows only in the
// video not being put in place.
PipeSink::~PipeSink() {
    // A sink whose process was moved out, like the local one in start_recording, must not touch
    // the file that now belongs to the other sink.
    if (!ffmpeg)
        return;
    ProcessResult result = ffmpeg->wait(std::chrono::seconds(60));
    // What ffmpeg finished with takes the video's name only when it is whole.
    std::error_code ignored;
    // The order counts: keep_file_whole is reached only when ffmpeg succeeded and both checks
    // found no problem, and its own failure also leads to the removal.
    if (!result.succeeded() || file_growth_refusal(written) || written_video_problem(written, video) ||
        !keep_file_whole(written, video))
        fs::remove(written, ignored);
}

// Mixes eight bytes at a time for speed, then the remaining ones singly: 10 bytes make one word
// and two single steps. The length is part of the start value, so buffers of zeros with different
// lengths do not start alike. This is a fast hash, not a cryptographic one.
std::uint64_t frame_hash(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = bytes.size() ^ 0x9e3779b97f4a7c15ull;
    std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t word;
        // memcpy reads the word without requiring aligned data; the swap on big-endian machines
        // gives the same hash everywhere.
        std::memcpy(&word, bytes.data() + i, 8);
        if constexpr (std::endian::native == std::endian::big)
            word = std::byteswap(word);
        // A multiplication carries changes only towards the higher bits; the rotation brings them
        // back down, so that they affect the next step as a whole.
        h = std::rotl((h ^ word) * kFnvPrime, 23);
    }
    for (std::size_t i = whole; i < bytes.size(); ++i)
        h = (h ^ bytes[i]) * kFnvPrime;
    return h;
}

// The multiplication makes the result depend on order: the same frames in another sequence give
// another digest, and a repeated frame changes it again.
std::uint64_t digest_update(std::uint64_t digest, std::uint64_t hash) {
    return (digest ^ hash) * kFnvPrime;
}

std::uint64_t frames_for_seconds(std::uint32_t fps, float seconds) {
    // The product is rounded to float before the halves are rounded away from zero. At 30 fps,
    // 0.45f gives 13.5 and thus 14 frames; in double it would stay just below 13.5 and give 13.
    float product = static_cast<float>(fps) * seconds;
    return quvo::saturating_u64(static_cast<double>(std::round(product)));
}

std::optional<std::string> probe_ffmpeg() {
    // The environment variable wins when it names something that exists; it is not run as a test.
    // An empty or missing path falls through to the search path.
    if (const char *named = std::getenv("KOLVANE_FFMPEG")) {
        std::error_code error;
        if (*named && fs::exists(named, error))
            return std::string(named);
    }
    ProcessOptions options;
    options.output = OutputMode::Discard;
    options.error = OutputMode::Discard;
    options.time_limit = std::chrono::seconds(30);
    // Running it proves both that ffmpeg is found and that it starts, so a broken installation
    // counts as none.
    auto ran = run_process({"ffmpeg", "-version"}, options);
    if (ran && ran->succeeded())
        return std::string("ffmpeg");
    return std::nullopt;
}

std::vector<std::string> ffmpeg_record_arguments(std::string_view program, std::uint32_t width,
                                                 std::uint32_t height, std::uint32_t fps,
                                                 const fs::path &video) {
    // Options before "-i" describe the raw input, those after it the output, which is why
    // "-pix_fmt" appears twice. Raw video has no header, so size and format must match the bytes
    // sent. yuv420p needs even sides, so the padding turns 641x360 into 642x360. ffmpeg picks the
    // container from the output's extension.
    return {std::string(program),
            "-y",
            "-hide_banner",
            "-loglevel",
            "error",
            "-f",
            "rawvideo",
            "-pix_fmt",
            "rgba",
            "-s",
            fmt::format("{}x{}", width, height),
            "-framerate",
            std::to_string(fps),
            "-i",
            "-",
            "-vf",
            "pad=ceil(iw/2)*2:ceil(ih/2)*2",
            "-c:v",
            "libx264",
            "-preset",
            "medium",
            "-crf",
            "18",
            "-pix_fmt",
            "yuv420p",
            "-movflags",
            "+faststart",
            "-map_metadata",
            "-1",
            "-fflags",
            "+bitexact",
            "-flags:v",
            "+bitexact",
            video.string()};
}

// Chooses where frames go: nowhere without a video path, to ffmpeg when it is found and separate
// frames were not asked for, otherwise to a folder of PNGs. The first picture fixes the frame size
// for the whole recording but is not emitted here.
std::expected<Recorder, std::string> start_recording(const RecordingStart &settings,
                                                     const RgbaPicture &first) {
    Recorder recorder;
    recorder.fps = std::max<std::uint32_t>(settings.fps, 1); // a rate of 0 would divide by zero
    recorder.out_folder = settings.out_folder;
    if (settings.video.empty()) {
        recorder.sink = DiscardSink{};
    } else {
        // Refused before anything is written, also when only a side file would be written.
        if (auto problem = write_path_problem(settings.video, settings.out_folder))
            return std::unexpected(write_failed_message(settings.video, *problem));
        // Probed even when frames were asked for, because the files sink records whether ffmpeg
        // was missing.
        auto program = probe_ffmpeg();
        if (program && !settings.frames) {
            // ffmpeg writes a name of our own; the video's name is only given to a whole file at the stop.
            auto written = make_file_beside(settings.video, ".part" + settings.video.extension().string());
            if (!written)
                return std::unexpected(write_failed_message(settings.video, written.error()));
            // Frames go in through the pipe, and ffmpeg's errors appear on this program's own
            // standard error.
            ProcessOptions options;
            options.input = InputMode::Pipe;
            options.output = OutputMode::Discard;
            options.error = OutputMode::Inherit;
            auto child = ChildProcess::spawn(
                ffmpeg_record_arguments(*program, first.width, first.height, recorder.fps, *written),
                options);
            // The file was already created for ffmpeg, so it is removed when nothing will write to
            // it.
            if (!child) {
                std::error_code ignored;
                fs::remove(*written, ignored);
                return std::unexpected(fmt::format("could not start ffmpeg: {}", child.error()));
            }
            PipeSink pipe;
            pipe.video = settings.video;
            pipe.written = std::move(*written);
            pipe.ffmpeg = std::make_unique<ChildProcess>(std::move(*child));
            recorder.sink = std::move(pipe);
        } else {
            FilesSink files;
            files.video = settings.video;
            files.folder = settings.video;
            files.folder.replace_filename(video_stem(settings.video) + "_frames");
            // Checked before the folder is made, so a refused path leaves no empty folder.
            if (auto problem = write_path_problem(files.folder / "frames.txt", settings.out_folder))
                return std::unexpected(write_failed_message(files.folder / "frames.txt", *problem));
            std::error_code error;
            fs::create_directories(files.folder, error);
            if (error)
                return std::unexpected(
                    fmt::format("could not make {}: {}", files.folder.string(), error.message()));
            // The header line of ffmpeg's concat format; emit_to_files appends the entries.
            files.list = "ffconcat version 1.0\n";
            files.ffmpeg_missing = !program;
            recorder.sink = std::move(files);
        }
    }
    // The sinks compute the bytes of a frame from these two values, so later frames must have at
    // least this size.
    recorder.width = first.width;
    recorder.height = first.height;
    recorder.picture = first;
    make_opaque(recorder.picture);
    recorder.dark = settings.dark;
    recorder.pointer = settings.pointer;
    return recorder;
}

void keep_picture(Recorder &recorder, const RgbaPicture &picture) {
    recorder.picture = picture;
    make_opaque(recorder.picture);
    ++recorder.picture_serial;
    // A highlight that has not yet reached its end is dropped when a new picture arrives, once the
    // serial is 2 or more; one whose end has passed is left alone here.
    if (recorder.highlight && recorder.picture_serial >= 2 && recorder.video_clock < recorder.highlight->end)
        recorder.highlight.reset();
}

// Hashes one frame, sends it to the sink and then advances the clock. On a failed send last_frame,
// distinct_frames and video_clock keep their values.
std::expected<void, std::string> emit_frame(Recorder &recorder, std::vector<std::uint8_t> pixels,
                                            std::string key) {
    // An equal key saves hashing the pixels again, so a caller must give the same key to
    // consecutive frames only when their pixels are the same.
    std::uint64_t hash = recorder.last_frame && recorder.last_frame->key == key ? recorder.last_frame->hash
                                                                                : frame_hash(pixels);
    recorder.digest = digest_update(recorder.digest, hash);
    std::expected<void, std::string> sent;
    // A discarding sink matches neither branch, and sent keeps its default, which is success.
    if (auto *files = std::get_if<FilesSink>(&recorder.sink))
        sent = emit_to_files(recorder, *files, pixels, hash);
    else if (auto *pipe = std::get_if<PipeSink>(&recorder.sink))
        sent = emit_to_pipe(recorder, *pipe, pixels);
    if (!sent)
        return sent;
    // Counts changes from one frame to the next, not different pictures: A, A, B, A counts three.
    if (!recorder.last_frame || recorder.last_frame->hash != hash)
        ++recorder.distinct_frames;
    // The pixels are moved away here, so this has to follow the sinks that read them.
    recorder.last_frame = LastFrame{std::move(pixels), hash, std::move(key)};
    ++recorder.video_clock;
    return {};
}

std::string write_failed_message(const fs::path &path, const std::error_code &error) {
    return write_failed_message(path, error.message());
}

std::string write_failed_message(const fs::path &path, std::string_view error) {
    return fmt::format("could not write {}: {}", path.string(), error);
}

std::string video_stem(const fs::path &video) {
    // A path that ends in a slash has no file name and would give side files an empty stem.
    if (!video.has_filename())
        return "video";
    // A name whose only dot leads keeps the whole name, as the path library's stem does.
    return quvo::unicode::replace_invalid_utf8(video.stem().string());
}

// For the MP4 family the content is checked; for other extensions it is enough that a regular file
// exists. The extension comes from the video's final name and is compared in lower case, so ".MP4"
// is checked too.
std::optional<std::string> written_video_problem(const fs::path &written, const fs::path &video) {
    std::string extension = video.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".mp4" || extension == ".m4v" || extension == ".mov")
        return mp4_file_problem(written);
    struct stat info {};
    // lstat does not follow links, so a link is refused as not being a regular file.
    if (::lstat(written.c_str(), &info) != 0)
        return std::error_code(errno, std::generic_category()).message();
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    return std::nullopt;
}

// Only the last part of the path changes: "out/lesson.mp4" with "narration.wav" gives
// "out/lesson.narration.wav".
fs::path side_file_path(const fs::path &video, std::string_view extension) {
    fs::path path = video;
    path.replace_filename(fmt::format("{}.{}", video_stem(video), extension));
    return path;
}

} // namespace kolvane
