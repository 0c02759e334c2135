// Recording the window: the recorder, its frame sinks and the frames it emits.
#pragma once

#include "recording/narration.hpp"
#include "shell/process.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace kolvane {

// RGBA pixels, 8 bits a sample, rows from the top.
struct RgbaPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// A rectangle or point in fractions of the recorded picture.
struct FracRect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const FracRect &, const FracRect &) = default;
};
struct FracPoint {
    float x = 0, y = 0;
    friend bool operator==(const FracPoint &, const FracPoint &) = default;
};

struct Highlight {
    FracRect rect;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

struct Click {
    FracPoint at;
    std::uint64_t start = 0;
};

struct CaptionBar {
    RgbaPicture picture; // premultiplied
    std::int32_t x = 0;
    float bottom = 0; // placements, whole numbers
    float top = 0;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    float position = 0; // 0 bottom, 1 top
};

struct CardFade {
    RgbaPicture card; // premultiplied
    std::uint64_t start = 0;
};

struct CaptionEntry {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::string text;
};

struct ChapterMark {
    std::uint64_t frame = 0;
    std::string title;
};

struct NarrationEntry {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::string text;
};

struct SpokenClip {
    std::uint64_t start = 0;
    std::vector<std::int16_t> samples; // mono
    std::uint32_t rate = 0;
};

struct LastFrame {
    std::vector<std::uint8_t> pixels;
    std::uint64_t hash = 0;
    std::string key;
};

struct FilesSink {
    std::filesystem::path folder;
    std::string list;
    std::filesystem::path video;
    std::uint64_t files_written = 0;
    struct Pending {
        std::uint64_t hash = 0;
        std::uint64_t frames = 0;
    };
    std::optional<Pending> pending;
    bool ffmpeg_missing = false; // chosen because no ffmpeg was found
};

struct PipeSink {
    std::filesystem::path video;
    std::filesystem::path written; // the name ffmpeg writes, beside the video; renamed to it when whole
    std::unique_ptr<ChildProcess> ffmpeg;
    bool open = true;

    PipeSink() = default;
    PipeSink(PipeSink &&) noexcept = default;
    PipeSink &operator=(PipeSink &&) noexcept = default;
    // A recording dropped without a stop closes ffmpeg's input and lets it finish what it has.
    ~PipeSink();
};

struct DiscardSink {};

using FrameSink = std::variant<DiscardSink, FilesSink, PipeSink>;

struct Recorder {
    std::uint32_t fps = 30;
    bool pointer = true;
    bool dark = false;
    std::uint32_t width = 0; // frame size: the first picture's
    std::uint32_t height = 0;
    RgbaPicture picture; // alpha always 255
    std::uint64_t picture_serial = 1;
    FrameSink sink;
    std::uint64_t video_clock = 0;
    std::uint64_t distinct_frames = 0;
    std::uint64_t digest = 0xcbf29ce484222325ull;
    std::optional<LastFrame> last_frame;

    FracRect zoom_view{0, 0, 1, 1};
    std::optional<FracPoint> pointer_position;
    std::optional<FracRect> focus_region;
    std::optional<Highlight> highlight;
    std::optional<Click> click;
    std::optional<CaptionBar> caption;
    std::optional<CardFade> card_fade;

    std::vector<CaptionEntry> captions;
    std::vector<ChapterMark> chapters;
    std::vector<SpokenClip> spoken_clips;
    std::vector<NarrationEntry> narration_texts;

    NarrationSettings narration;
    std::uint64_t narration_end_frame = 0;
    std::uint64_t unspoken = 0;

    std::filesystem::path out_folder; // no file is written through a link that leads out of it
};

struct RecordingStart {
    std::filesystem::path video; // empty: count frames, write nothing
    bool dark = false;
    std::uint32_t fps = 30;
    bool pointer = true;
    bool frames = false; // PNG files even when ffmpeg is there
    std::filesystem::path out_folder; // empty: only links at the file names are refused
};

inline constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t frame_hash(std::span<const std::uint8_t> bytes);
// The running hash of a recording after one more frame.
std::uint64_t digest_update(std::uint64_t digest, std::uint64_t hash);
// fps × seconds in 32-bit floats, halves away from zero, saturating (negative or NaN: 0).
std::uint64_t frames_for_seconds(std::uint32_t fps, float seconds);

// The ffmpeg to run: $KOLVANE_FFMPEG when it names something, else "ffmpeg" when it runs.
std::optional<std::string> probe_ffmpeg();
// The ffmpeg command line that encodes raw RGBA frames of this size into the video.
std::vector<std::string> ffmpeg_record_arguments(std::string_view program, std::uint32_t width,
                                                 std::uint32_t height, std::uint32_t fps,
                                                 const std::filesystem::path &video);

std::expected<Recorder, std::string> start_recording(const RecordingStart &settings,
                                                     const RgbaPicture &first);
void keep_picture(Recorder &recorder, const RgbaPicture &picture);
std::expected<void, std::string> emit_frame(Recorder &recorder, std::vector<std::uint8_t> pixels,
                                            std::string key);

std::string write_failed_message(const std::filesystem::path &path, const std::error_code &error);
std::string write_failed_message(const std::filesystem::path &path, std::string_view error);
// The video path with its file name made "{stem}.{extension}".
std::filesystem::path side_file_path(const std::filesystem::path &video, std::string_view extension);
// Why the video ffmpeg wrote at `written` (for `video`) is not whole, or none: a file that is gone or no
// file, an MP4 cut off or without its index.
std::optional<std::string> written_video_problem(const std::filesystem::path &written,
                                                 const std::filesystem::path &video);
// The file stem as text (invalid bytes replaced), or "video" when the path has none.
std::string video_stem(const std::filesystem::path &video);

} // namespace kolvane
