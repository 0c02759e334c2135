// Course runs: lesson scripts, child runs of the program, lesson pictures and metadata, course.json.
#include "recording/course.hpp"

#include "catalog/catalog.hpp"
#include "recording/course_pictures.hpp"
#include "recording/recorder.hpp"
#include "shell/files.hpp"
#include "shell/process.hpp"
#include "views/about_text.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvane {

namespace fs = std::filesystem;
using quvo::Json;

namespace {

// Decodes code point by code point, so white space outside ASCII is trimmed as well. `begin` ends
// at the first code point that isn't white space and `end` just past the last one: "  a b " gives
// 2 and 5, hence "a b". Text of white space alone leaves begin at the size and end at 0, and gives
// an empty string even when one side was to be kept.
std::string trim_white_space(std::string_view text, bool leading = true, bool trailing = true) {
    std::size_t begin = text.size();
    std::size_t end = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t c = quvo::unicode::decode_at(text, pos);
        if (!quvo::unicode::is_white_space(c)) {
            begin = std::min(begin, at);
            end = pos;
        }
    }
    if (begin >= end)
        return {};
    return std::string(text.substr(leading ? begin : 0, (trailing ? end : text.size()) - (leading ? begin : 0)));
}

// An absolute `name` wins over `folder`, as resolve_course_path decides.
std::string join_path(std::string_view folder, std::string_view name) {
    return resolve_course_path(folder, name);
}

// Null stands both for a missing value and for one that isn't a string. The result points into
// `doc`, so it is good only while `doc` lives unchanged.
const Json *text_at(const Json &doc, std::string_view pointer) {
    const Json *v = doc.pointer(pointer);
    return v && v->is_string() ? v : nullptr;
}

// A value of the wrong type falls back just as a missing one does, but an empty string that is
// present is kept.
std::string text_or(const Json &doc, std::string_view pointer, std::string fallback) {
    const Json *v = text_at(doc, pointer);
    return v ? v->as_string() : std::move(fallback);
}

// Only a missing value gives the fallback; a value of another type, or an explicit null, is copied
// as it stands.
Json copy_or(const Json &doc, std::string_view pointer, Json fallback) {
    const Json *v = doc.pointer(pointer);
    return v ? *v : std::move(fallback);
}

// `error` is set only on failure, so callers look at it only after an empty result.
std::optional<std::string> read_file(const std::string &path, std::string &error) {
    auto text = read_file_capped(path);
    if (!text) {
        error = std::move(text.error());
        return std::nullopt;
    }
    return std::move(*text);
}

// stat follows symbolic links, so a link to a regular file counts; a folder or a pipe does not.
bool file_exists(const std::string &path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::uint64_t file_size_or_zero(const std::string &path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// Absolute and free of symbolic links when the system can resolve it; unchanged otherwise.
std::string resolved(const std::string &path) {
    if (path.empty())
        return path;
    std::error_code ec;
    fs::path canonical = fs::canonical(path, ec);
    return ec ? path : canonical.string();
}

// A folder as an absolute path (the working folder for an empty one), resolved where the system can.
std::string absolute_folder(const std::string &folder) {
    // canonical needs the folder to exist. When it fails, the path is made absolute and tidied by
    // its text alone, which leaves symbolic links in place; if that fails too, the folder comes
    // back as given.
    const std::string given = folder.empty() ? "." : folder;
    std::error_code ec;
    fs::path canonical = fs::canonical(given, ec);
    if (!ec)
        return canonical.string();
    fs::path absolute = fs::absolute(given, ec);
    return ec ? folder : absolute.lexically_normal().string();
}

// "a/b.json" gives "a", "/b.json" gives "/", and a bare "b.json" gives an empty string, which
// absolute_folder then takes as the working folder.
std::string folder_part(const std::string &path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The program a lesson's child run starts: this program unless a test names another.
std::string &lesson_program_override() {
    // One string for the whole process, made on first use; while it is empty, render_lesson starts
    // this program's own executable.
    static std::string program;
    return program;
}

// The exit code comes first, then the time limit; the signal number is used only when neither of
// those explains the end.
std::string exit_status_text(const ProcessResult &result) {
    if (result.exit_code)
        return fmt::format("exit status: {}", *result.exit_code);
    if (result.timed_out)
        return "timed out";
    return fmt::format("signal: {} ({})", result.signal, strsignal(result.signal));
}

// The child's standard error, passed on to ours as it arrives; its last line says why a run stopped.
class ErrorEcho {
public:
    void take(std::string_view bytes) {
        // write may take only part of the bytes, so the loop goes on from where it stopped and
        // repeats an interrupted call. Any other failure gives up the echo of this chunk, yet the
        // lines below are still tracked, so the reason for a stop isn't lost.
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t wrote = ::write(STDERR_FILENO, bytes.data() + done, bytes.size() - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                break;
            done += static_cast<std::size_t>(wrote);
        }
        for (const char c : bytes) {
            if (c == '\n') {
                keep_line();
                continue;
            }
            // A line without end is kept by its tail.
            if (current_.size() >= kLongest)
                current_.erase(0, current_.size() - kLongest / 2);
            current_ += c;
        }
    }
    // The last line that holds more than white space, trimmed; empty when there is none.
    std::string last_line() {
        // Closes the current line first, so a last message without a newline counts too. Bytes
        // taken after this call start a new line.
        keep_line();
        return last_;
    }

private:
    // At 4096 bytes the unfinished line is cut to its last 2048 before the next byte is added, so
    // endless output can't grow the memory used.
    static constexpr std::size_t kLongest = 4096;
    void keep_line() {
        // Cutting a long line can split a multibyte character, so invalid UTF-8 is replaced before
        // the trimming decodes it. A blank line leaves last_ alone, so trailing newlines don't
        // hide the message before them.
        std::string line = trim_white_space(quvo::unicode::replace_invalid_utf8(current_));
        current_.clear();
        if (!line.empty())
            last_ = std::move(line);
    }
    std::string current_;
    std::string last_;
};

// Reads the child's output line by line as it arrives, and passes its standard error on meanwhile.
class LineReader {
public:
    // The descriptors are borrowed and not closed here; the echo is held by reference and must
    // outlive the reader.
    LineReader(int fd, int error_fd, ErrorEcho &echo) : fd_(fd), error_fd_(error_fd), echo_(echo) {}
    // Gives the next line without its newline, or nothing once the output has ended and the buffer
    // is used up. It loops between searching the buffer, reading more and waiting.
    std::optional<std::string> next() {
        while (true) {
            // The search starts at scanned_, so a long line that arrives in many chunks isn't
            // searched from its beginning after each read.
            const auto newline = buffer_.find('\n', scanned_);
            if (newline != std::string::npos) {
                std::string line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                // The bytes left in the buffer have not been searched yet; they may already hold
                // further whole lines, which later calls return without reading.
                scanned_ = 0;
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                return line;
            }
            scanned_ = buffer_.size();
            if (eof_) {
                // Output that ends without a newline still gives its last piece as a line; the
                // call after that finds the buffer empty and reports the end.
                if (buffer_.empty())
                    return std::nullopt;
                std::string line = std::move(buffer_);
                buffer_.clear();
                scanned_ = 0;
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                return line;
            }
            char chunk[65536];
            const ssize_t got = ::read(fd_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            // No output is ready on a non-blocking descriptor, so both pipes are waited on
            // together. Watching only the output could deadlock: a child that fills its error pipe
            // stops there and writes no more output.
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // The wait has no time limit. Since revents starts at 0, an interrupted poll falls
                // through harmlessly and the read is tried again.
                pollfd wait_for[2] = {{fd_, POLLIN, 0}, {error_fd_, POLLIN, 0}};
                ::poll(wait_for, error_fd_ >= 0 ? 2 : 1, -1);
                // A hang-up with nothing to read also sets revents, and read_errors must see it to
                // notice the end of the stream.
                if (error_fd_ >= 0 && wait_for[1].revents != 0)
                    read_errors();
                continue;
            }
            // A read failure is treated like the end of the output, so what is already buffered is
            // still returned.
            if (got <= 0)
                eof_ = true;
            else
                buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

private:
    // Empties the error pipe until it would block, handing each chunk to the echo, and then goes
    // back to waiting for output.
    void read_errors() {
        char chunk[4096];
        while (true) {
            const ssize_t got = ::read(error_fd_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (got <= 0) {
                // Ended: what comes after the output is drained by the wait.
                error_fd_ = -1;
                // With error_fd_ at -1, next() polls the output alone. A closed pipe left in the
                // poll set would report a hang-up at once each time and turn the wait into a busy
                // loop.
                return;
            }
            echo_.take(std::string_view(chunk, static_cast<std::size_t>(got)));
        }
    }
    int fd_;
    int error_fd_;
    ErrorEcho &echo_;
    std::string buffer_;
    // How many bytes at the start of buffer_ are known to hold no newline. It must go back to 0
    // whenever bytes are taken from the front.
    std::size_t scanned_ = 0;
    bool eof_ = false;
};

// The video's frame clock from the recording report: its "fps" and "frames", else what "seconds" gives.
VideoFrames video_frames(const Json &report, double seconds) {
    // The frame rate keeps VideoFrames' own default unless the report gives a finite number above
    // zero.
    VideoFrames frames;
    const Json *fps = report.find("fps");
    if (const std::optional<double> v = fps && fps->is_number() ? fps->as_double() : std::nullopt;
        v && std::isfinite(*v) && *v > 0)
        frames.fps = *v;
    const Json *count = report.find("frames");
    const std::optional<double> n = count && count->is_number() ? count->as_double() : std::nullopt;
    // A reported count wins over one worked out from the length. Without it, 12.34 seconds at 30
    // frames a second is 370.2, rounded to 370.
    frames.count = quvo::saturating_u64(std::round(n ? *n : seconds * frames.fps));
    return frames;
}

} // namespace

// An empty string brings back the default, this program itself.
void set_lesson_program_for_tests(std::string program) {
    lesson_program_override() = std::move(program);
}

// Writes the shortest text that reads back as the same double, and adds ".0" to a whole number so
// that it still looks like a float: 12 becomes "12.0", while a text with an exponent is left
// alone. JSON has no NaN or infinity, so those become null.
Json json_float(double x) {
    if (!std::isfinite(x))
        return Json::null();
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
    std::string text(buffer, end);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return Json::number_text(std::move(text));
}

std::expected<void, std::string> write_json_file(const std::string &path, const Json &value,
                                                 const std::string &root) {
    return write_file_whole(path, quvo::json_write_pretty(value) + '\n', root);
}

// ---- One lesson's outputs ----

std::string lesson_description(std::string_view description, bool chapters_accepted, std::string_view chapters,
                               std::string_view footer) {
    // The parts are joined by blank lines, and an empty chapter list or footer leaves out its
    // part. "Intro", an accepted list "0:00 Start" and the footer "Bye" give "Intro", then
    // "Chapters" with the list below it, then "Bye".
    std::string out = trim_white_space(description);
    // The chapter list is trimmed only at its end, so white space before its first line stays.
    if (chapters_accepted && !trim_white_space(chapters).empty())
        out += "\n\nChapters\n" + trim_white_space(chapters, false, true);
    if (const std::string foot = trim_white_space(footer); !foot.empty())
        out += "\n\n" + foot;
    return out;
}

// Checks the disk, so a file must be written before its entry is made; one that wasn't made is
// listed as null rather than left out.
Json lesson_file_entry(const std::string &lesson_folder, const std::string &file_name) {
    return file_exists(join_path(lesson_folder, file_name)) ? Json::string(file_name) : Json::null();
}

// Runs after the child has ended, since it reads the video and the chapter list from the lesson
// folder. It draws the pictures, writes the metadata file, and returns the short entry that
// run_course prints and puts in course.json.
LessonOutcome finish_lesson(const Json &course, const Json &lesson, std::string_view slug,
                            const std::string &lesson_folder, std::int64_t number, std::int64_t count,
                            const Json &report, double elapsed_seconds) {
    // The pattern is a run-time argument here, so fmt can't check it while compiling and needs
    // fmt::runtime. Each pattern must hold one "{}" for the slug.
    const auto name = [&](std::string_view pattern) { return fmt::format(fmt::runtime(pattern), slug); };
    const Json *seconds_value = report.find("seconds");
    // A report without a numeric length counts as 0 seconds, which also puts the thumbnail at the
    // start.
    const double seconds = seconds_value && seconds_value->is_number() ? seconds_value->as_double().value_or(0) : 0;
    const std::string video = join_path(lesson_folder, name("{}.mp4"));
    const auto ffmpeg = probe_ffmpeg();
    if (!ffmpeg)
        return std::unexpected("ffmpeg is needed for a course (thumbnails, contact sheets)");
    const std::string title = text_or(lesson, "/title", std::string(slug));
    const std::string course_name = text_or(course, "/course", "");

    // The thumbnail is taken 40 percent into the video unless the lesson gives a time: 4 seconds
    // into a 10 second video.
    double at = 0.4 * seconds;
    if (const Json *given = lesson.pointer("/thumbnail/at"); given && given->is_number())
        at = given->as_double().value_or(at);
    // Stays at least 0.1 seconds before the end: for 10 seconds the limit is 9.9. The inner max
    // keeps the upper bound from falling below 0 for a very short video, as std::clamp needs its
    // bounds in order.
    at = std::clamp(at, 0.0, std::max(seconds - 0.1, 0.0));
    // NaN passes through std::clamp because comparisons with it are false, so it is caught
    // separately.
    if (std::isnan(at))
        at = 0.0;
    const std::string thumb_title = text_or(lesson, "/thumbnail/title", title);
    const std::string kicker = text_or(lesson, "/thumbnail/kicker", fmt::format("Lesson {} of {}", number, count));
    const std::string thumbnail = join_path(lesson_folder, name("{}.thumbnail.png"));
    // The pictures come before the metadata, which looks on the disk for both files and records
    // the thumbnail's size.
    if (auto drawn = draw_lesson_pictures(*ffmpeg, video, video_frames(report, seconds), seconds, thumb_title, at,
                                          kicker, lesson_folder, thumbnail,
                                          join_path(lesson_folder, name("{}.contact.png")));
        !drawn)
        return std::unexpected(drawn.error());

    // A chapter file that can't be read counts as an empty list; the error text is dropped and the
    // lesson goes on.
    std::string read_error;
    const std::string chapter_list =
        read_file(join_path(lesson_folder, name("{}.chapters.txt")), read_error).value_or("");
    const Json *ok = report.pointer("/chapters/youtube_ok");
    // Only a real true counts; a missing or differently typed value keeps the chapters out of the
    // description.
    const bool chapters_accepted = ok && ok->is_bool() && ok->as_bool();
    const std::string footer = text_or(course, "/footer", "");
    const std::string description = text_or(lesson, "/description", "");

    // The lesson's tags replace the course's, they aren't added to them. An empty list in a lesson
    // therefore means no tags, even when the course has some.
    Json tags = Json::array();
    if (const Json *t = lesson.is_object() ? lesson.find("tags") : nullptr)
        tags = *t;
    else if (const Json *ct = course.is_object() ? course.find("tags") : nullptr)
        tags = *ct;

    Json files = Json::object();
    const std::pair<const char *, const char *> file_names[] = {
        {"video", "{}.mp4"},
        {"subtitles_srt", "{}.srt"},
        {"subtitles_vtt", "{}.vtt"},
        {"chapters", "{}.chapters.txt"},
        {"narration_script", "{}.narration.txt"},
        {"thumbnail", "{}.thumbnail.png"},
        {"contact_sheet", "{}.contact.png"},
        {"script", "{}.script.json"},
        {"log", "{}.log.jsonl"},
    };
    for (const auto &[key, pattern] : file_names)
        files.set(key, lesson_file_entry(lesson_folder, name(pattern)));

    Json video_info = Json::object();
    // A key the report lacks is written as null, so the "video" object has the same keys for each
    // lesson.
    for (const char *key : {"width", "height", "fps", "frames", "digest"})
        video_info.set(key, report.find(key) ? *report.find(key) : Json::null());

    // Rounded to tenths of a second: 83.26 becomes 83.3.
    const double render_seconds = std::round(elapsed_seconds * 10.0) / 10.0;
    Json metadata = Json::object();
    metadata.set("course", Json::string(course_name));
    metadata.set("lesson", Json::integer(number));
    metadata.set("of", Json::integer(count));
    metadata.set("id", Json::string(std::string(slug)));
    metadata.set("title", Json::string(title));
    metadata.set("description",
                 Json::string(lesson_description(description, chapters_accepted, chapter_list, footer)));
    // The lesson's own text as given, without the chapters and footer that "description" carries.
    metadata.set("summary", Json::string(description));
    metadata.set("tags", std::move(tags));
    metadata.set("language", Json::string(text_or(course, "/language", "en")));
    metadata.set("category_id", Json::string(text_or(course, "/category_id", "27")));
    // Fixed here and not read from the course, unlike the language and category above.
    metadata.set("privacy", Json::string("private"));
    metadata.set("made_for_kids", Json::boolean(false));
    metadata.set("duration_seconds", json_float(seconds));
    metadata.set("files", std::move(files));
    metadata.set("thumbnail_bytes", Json::integer(static_cast<std::int64_t>(file_size_or_zero(thumbnail))));
    metadata.set("chapters", copy_or(report, "/chapters/list", Json::array()));
    metadata.set("chapters_youtube_ok", Json::boolean(chapters_accepted));
    metadata.set("chapter_problems", copy_or(report, "/chapters/problems", Json::array()));
    metadata.set("narration", copy_or(report, "/narration", Json::null()));
    metadata.set("audio", copy_or(report, "/audio", Json::null()));
    metadata.set("video", std::move(video_info));
    metadata.set("render_seconds", json_float(render_seconds));
    metadata.set("made_with", Json::string(fmt::format("{} {}", window_title(), PROGRAM_VERSION)));

    const std::string metadata_path = join_path(lesson_folder, name("{}.metadata.json"));
    if (auto written = write_json_file(metadata_path, metadata, lesson_folder); !written)
        return std::unexpected(fmt::format("could not write {}: {}", metadata_path, written.error()));

    Json result = Json::object();
    result.set("id", Json::string(std::string(slug)));
    result.set("title", Json::string(title));
    result.set("seconds", json_float(seconds));
    // Relative to the output folder, where course.json lies, so that the folder can be moved: slug
    // "intro" gives "intro/intro.metadata.json".
    result.set("metadata", Json::string(fmt::format("{}/{}.metadata.json", slug, slug)));
    result.set("chapters_youtube_ok", Json::boolean(chapters_accepted));
    result.set("spoken", copy_or(report, "/narration/spoken", Json::null()));
    result.set("loudness_lufs", copy_or(report, "/audio/loudness_lufs", Json::null()));
    result.set("digest", copy_or(report, "/digest", Json::null()));
    result.set("render_seconds", json_float(render_seconds));
    return result;
}

// ---- Lesson script and child run ----

std::string lesson_slug(std::string_view id) {
    // Two passes: each code point becomes a lower-case letter, a digit, "_" or "-", then runs of
    // "-" are merged and those at the ends dropped. " Ünit 1: Loops! " becomes "-nit-1--loops-"
    // and then "nit-1-loops". The result has no slash or dot, so it can serve as both a folder
    // name and a file name.
    const std::string trimmed = trim_white_space(id);
    std::string mapped;
    std::size_t pos = 0;
    while (pos < trimmed.size()) {
        const char32_t c = quvo::unicode::decode_at(trimmed, pos);
        // The range test must come first: isalpha and isdigit are undefined for values beyond an
        // unsigned char.
        if (c < 0x80 && std::isalpha(static_cast<int>(c)))
            mapped += static_cast<char>(std::tolower(static_cast<int>(c)));
        else if ((c < 0x80 && std::isdigit(static_cast<int>(c))) || c == '_')
            mapped += static_cast<char>(c);
        else
            mapped += '-';
    }
    std::string slug;
    std::size_t start = 0;
    // The pieces between hyphens are copied with one hyphen between them. An empty piece, from a
    // doubled, leading or trailing hyphen, has end equal to start and is skipped.
    while (start <= mapped.size()) {
        std::size_t end = mapped.find('-', start);
        if (end == std::string::npos)
            end = mapped.size();
        if (end > start) {
            if (!slug.empty())
                slug += '-';
            slug += mapped.substr(start, end - start);
        }
        start = end + 1;
    }
    // Ids made only of other characters all end up as "lesson", so two of them in a course count
    // as a repeated id.
    return slug.empty() ? "lesson" : slug;
}

// Works on the text alone: an absolute path or an empty folder leaves `path` unchanged, and
// otherwise exactly one slash is put in when the folder lacks one. Parts such as ".." are not
// resolved.
std::string resolve_course_path(std::string_view folder, std::string_view path) {
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    if (folder.empty())
        return std::string(path);
    std::string out(folder);
    if (out.back() != '/')
        out += '/';
    out += path;
    return out;
}

Json resolve_narration_paths(const Json &settings, std::string_view folder) {
    Json out = settings;
    if (!out.is_object())
        return out;
    // Only these keys are read as paths, and only when they are strings; other settings pass
    // through. A bare name counts as a path too: "a.bin" in folder "/c" becomes "/c/a.bin".
    for (const char *key : {"piper", "voice", "pronunciations", "cache"}) {
        if (Json *v = out.find(key); v && v->is_string())
            *v = Json::string(resolve_course_path(folder, v->as_string()));
    }
    return out;
}

// Merges one level deep: a key in `overlay` replaces the whole value in `base`, nested objects
// included. An argument that isn't an object counts as empty.
Json merge_objects(const Json &base, const Json &overlay) {
    Json out = base.is_object() ? base : Json::object();
    if (overlay.is_object()) {
        for (const auto &member : overlay.as_object())
            out.set(member.key, member.value);
    }
    return out;
}

std::string repeated_id_message(std::string_view slug, std::int64_t earlier_number) {
    return fmt::format("lesson {}: the id repeats lesson {}", slug, earlier_number);
}

std::string script_wait_message(std::string_view error) {
    return fmt::format("the lesson's script: {}", error);
}

// Builds the complete script the child gets. For the settings below, the script's value wins over
// the course default; other top-level keys of the script are not carried over.
std::expected<Json, std::string> build_lesson_script(const Json &defaults, const Json &script,
                                                     std::string_view script_folder, std::string_view course_folder,
                                                     std::string_view output_folder, std::string_view slug) {
    Json out = Json::object();
    for (const char *key : {"size", "theme", "renderer", "scale"}) {
        if (const Json *v = script.find(key))
            out.set(key, *v);
        else if (const Json *d = defaults.find(key))
            out.set(key, *d);
    }
    const Json none;
    const Json *default_record = defaults.find("record");
    const Json *script_record = script.find("record");
    Json record = merge_objects(default_record ? *default_record : none,
                                script_record && script_record->is_object() ? *script_record : none);
    // Set after the merge so that it overrides a file name from either side: finish_lesson looks
    // for the video under the slug.
    record.set("file", Json::string(fmt::format("{}.mp4", slug)));
    out.set("record", std::move(record));

    const Json *default_narration = defaults.find("narration");
    const Json *script_narration = script.find("narration");
    // Each side's paths are resolved against its own folder before the merge, because afterwards
    // it is no longer known which file a value came from. A default in "/c" and a script in "/c/a"
    // can thus both name "v.bin" and mean different files.
    Json narration =
        merge_objects(resolve_narration_paths(default_narration ? *default_narration : Json::object(), course_folder),
                      resolve_narration_paths(script_narration ? *script_narration : Json::object(), script_folder));
    // Without a given cache, the lessons of a course share one folder beside their own folders.
    if (!narration.find("cache"))
        narration.set("cache", Json::string(resolve_course_path(output_folder, "tts-cache")));
    out.set("narration", std::move(narration));

    const Json *steps = script.find("steps");
    if (!steps)
        return std::unexpected(fmt::format("lesson {}: the script has no \"steps\"", slug));
    out.set("steps", *steps);
    return out;
}

// Prepares the script, runs it in a child process, and hands the child's recording report to
// finish_lesson. The script is built before any folder is made, so a faulty lesson definition
// leaves nothing on the disk.
LessonOutcome render_lesson(const Json &course, const Json &lesson, std::int64_t number, std::int64_t count,
                            const std::string &course_folder, const std::string &output_folder, bool headless) {
    const Json *id = lesson.is_object() ? lesson.find("id") : nullptr;
    if (!id || !id->is_string())
        return std::unexpected("a lesson has no \"id\"");
    const std::string slug = lesson_slug(id->as_string());
    const Json *given_defaults = course.is_object() ? course.find("defaults") : nullptr;
    const Json defaults = given_defaults ? *given_defaults : Json::object();

    Json script;
    std::string script_folder;
    // A script file wins when a lesson has both "script" and "steps".
    if (const Json *path_value = lesson.find("script"); path_value && path_value->is_string()) {
        const std::string path = resolve_course_path(course_folder, path_value->as_string());
        std::string error;
        auto text = read_file(path, error);
        if (!text)
            return std::unexpected(fmt::format("lesson {}: could not read {}: {}", slug, path, error));
        auto parsed = quvo::json_parse(*text);
        if (!parsed)
            return std::unexpected(fmt::format("lesson {}: {}: {}", slug, path, parsed.error().text()));
        // A script file may be a bare list of steps; it is wrapped so that the code below deals
        // with one shape.
        script = parsed->is_array() ? Json::object({{"steps", std::move(*parsed)}}) : std::move(*parsed);
        // Relative narration paths in a script file start from that file's folder; those for steps
        // written in the course itself start from the course folder.
        script_folder = folder_part(path);
    } else if (const Json *steps = lesson.find("steps"); steps && steps->is_array()) {
        script = Json::object({{"steps", *steps}});
        script_folder = course_folder;
    } else {
        return std::unexpected(fmt::format("lesson {}: give \"script\" (a file) or \"steps\" (a list)", slug));
    }
    if (!script.is_object())
        return std::unexpected(fmt::format("lesson {}: the script has no \"steps\"", slug));
    auto lesson_script = build_lesson_script(defaults, script, script_folder, course_folder, output_folder, slug);
    if (!lesson_script)
        return std::unexpected(lesson_script.error());

    const std::string lesson_folder = join_path(output_folder, slug);
    const std::string script_path = join_path(lesson_folder, fmt::format("{}.script.json", slug));
    // A lesson folder that is a link out of the output folder is refused before anything is made in it.
    if (auto problem = write_path_problem(script_path, output_folder))
        return std::unexpected(fmt::format("could not write {}: {}", script_path, *problem));
    std::error_code ec;
    fs::create_directories(lesson_folder, ec);
    if (ec)
        return std::unexpected(fmt::format("could not make {}: {}", lesson_folder, ec.message()));
    if (auto written = write_json_file(script_path, *lesson_script, output_folder); !written)
        return std::unexpected(fmt::format("could not write {}: {}", script_path, written.error()));

    std::string program = lesson_program_override();
    if (program.empty())
        program = self_executable();
    if (program.empty())
        return std::unexpected(fmt::format("where is this program? {}", std::strerror(errno)));
    std::vector<std::string> argv{program, "--script", script_path, "--out", lesson_folder};
    if (headless)
        argv.push_back("--headless");

    // Started before the child, so the render time includes the program's start-up as well as the
    // recording.
    const auto started = std::chrono::steady_clock::now();
    ProcessOptions options;
    // The child gets no input from ours, and both of its outputs are piped: one carries JSON lines
    // to be parsed, the other is echoed and searched for a reason when the run fails.
    options.input = InputMode::Null;
    options.output = OutputMode::Pipe;
    options.error = OutputMode::Pipe;
    auto child = ChildProcess::spawn(argv, options);
    if (!child)
        return std::unexpected(fmt::format("could not run the lesson's script: {}", child.error()));

    const std::string log_path = join_path(lesson_folder, fmt::format("{}.log.jsonl", slug));
    // The log is kept in memory and written whole once the script ends.
    std::string log;
    const int fd = child->output_fd();
    if (fd < 0)
        return std::unexpected("no output");

    std::optional<std::string> failure;
    std::optional<Json> report;
    ErrorEcho errors;
    LineReader reader(fd, child->error_fd(), errors);
    while (auto line = reader.next()) {
        // Invalid UTF-8 ends the reading; that line and those after it don't reach the log or the
        // checks below.
        if (!quvo::unicode::is_valid_utf8(*line))
            break;
        log += *line;
        log += '\n';
        // A line that isn't JSON stays in the log and is otherwise passed over.
        auto parsed = quvo::json_parse(*line);
        if (!parsed)
            continue;
        const Json *recording = parsed->is_object() ? parsed->find("recording") : nullptr;
        // A later report replaces an earlier one, so the last recording with a frame count is
        // used.
        if (recording && recording->is_object() && recording->find("frames")) {
            report = *recording;
            continue;
        }
        const Json *ok = parsed->is_object() ? parsed->find("ok") : nullptr;
        // Only the first failed step is kept, as later ones may just follow from it. Reading goes
        // on, so the log still gets the rest.
        if (ok && ok->is_bool() && !ok->as_bool() && !failure) {
            const Json *step = parsed->find("step");
            const Json *action = parsed->find("action");
            const Json *error = parsed->find("error");
            // The step is written as JSON, so a number and a text both work: "step 3: click (no
            // such window)".
            failure = fmt::format("step {}: {} ({})", step ? quvo::json_write(*step) : "null",
                                  action && action->is_string() ? action->as_string() : "",
                                  error && error->is_string() ? error->as_string() : "");
        }
    }
    // Waits only after the reading is over. Error output the reader didn't take comes back with
    // the result and must be passed on before last_line() is asked for the reason.
    const ProcessResult exit = child->wait();
    errors.take(exit.error);
    // The log is written before success is judged, because the failure messages below point to it.
    if (auto written = write_file_whole(log_path, log, output_folder); !written)
        return std::unexpected(fmt::format("could not write {}: {}", log_path, written.error()));
    if (failure)
        return std::unexpected(fmt::format("lesson {}: {}; the log is {}", slug, *failure, log_path));
    // A clean exit isn't enough: without a recording report there is nothing to describe, so that
    // also counts as not finished.
    if (!exit.succeeded() || !report) {
        // The child's reason for stopping (an unreadable file, a bad setting) is its last error line.
        const std::string reason = errors.last_line();
        return std::unexpected(fmt::format("lesson {}: the script did not finish ({}){}; the log is {}", slug,
                                           exit_status_text(exit), reason.empty() ? "" : ": " + reason,
                                           log_path));
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return finish_lesson(course, lesson, slug, lesson_folder, number, count, *report, elapsed);
}

// ---- Course run ----

int run_course(const std::string &course_path, const std::string &output_folder, bool headless,
               const std::vector<std::string> &only) {
    std::string error;
    auto text = read_file(course_path, error);
    if (!text) {
        std::cerr << fmt::format("could not read the course {}: {}", course_path, error) << '\n';
        return 2;
    }
    auto course = quvo::json_parse(*text);
    if (!course) {
        std::cerr << fmt::format("could not read the course {}: {}", course_path, course.error().text()) << '\n';
        return 2;
    }
    // A bare file name lies in the working folder; lesson scripts run in their own folders, so the course
    // folder they are given must not depend on where the course run started.
    const std::string course_folder = absolute_folder(folder_part(course_path));
    const Json *lessons = course->is_object() ? course->find("lessons") : nullptr;
    if (!lessons || !lessons->is_array()) {
        std::cerr << fmt::format("{}: the course has no \"lessons\" list", course_path) << '\n';
        return 2;
    }
    std::error_code ec;
    fs::create_directories(output_folder, ec);
    if (ec) {
        std::cerr << fmt::format("could not make {}: {}", output_folder, ec.message()) << '\n';
        return 2;
    }
    // Resolved only after the folder is made, since a path that doesn't exist can't be. This form
    // is then the root that the lesson and summary writes are held to.
    const std::string out = resolved(output_folder);

    std::vector<std::string> only_slugs;
    for (const std::string &o : only)
        only_slugs.push_back(lesson_slug(o));
    const auto count = static_cast<std::int64_t>(lessons->as_array().size());
    bool all_ok = true;
    Json results = Json::array();
    // The lesson number of each slug an id gave: a later lesson with the same slug would write over its files.
    std::vector<std::pair<std::string, std::int64_t>> slugs_seen;
    for (std::int64_t i = 0; i < count; ++i) {
        const Json &lesson = lessons->as_array()[static_cast<std::size_t>(i)];
        const Json *id = lesson.is_object() ? lesson.find("id") : nullptr;
        const bool has_id = id && id->is_string();
        // A lesson without an id is called "lesson" in its output line, and render_lesson then
        // refuses it. It isn't counted as a repeat, so the message names the real problem.
        const std::string slug = lesson_slug(has_id ? id->as_string() : "");
        const auto earlier = std::find_if(slugs_seen.begin(), slugs_seen.end(),
                                          [&](const auto &seen) { return seen.first == slug; });
        const bool repeated = has_id && earlier != slugs_seen.end();
        // Adding to the vector can invalidate `earlier`, but that happens only when the lesson
        // isn't a repeat, and `earlier` is read below only when it is.
        if (has_id && !repeated)
            slugs_seen.emplace_back(slug, i + 1);
        // Skipped lessons still use up their number and count in the total, so "Lesson 3 of 8"
        // stays the same when only that lesson is rendered.
        if (!only_slugs.empty() && std::find(only_slugs.begin(), only_slugs.end(), slug) == only_slugs.end())
            continue;
        auto rendered = repeated ? LessonOutcome(std::unexpected(repeated_id_message(slug, earlier->second)))
                                 : render_lesson(*course, lesson, i + 1, count, course_folder, out, headless);
        Json line = Json::object();
        line.set("lesson", Json::string(slug));
        if (rendered) {
            line.set("ok", Json::boolean(true));
            line.set("result", *rendered);
            // The result is moved away here, so the line must have taken its copy before this.
            results.push_back(std::move(*rendered));
        } else {
            all_ok = false;
            line.set("ok", Json::boolean(false));
            line.set("error", Json::string(rendered.error()));
        }
        // Flushed so that a program reading the output learns of each lesson as it ends.
        std::cout << quvo::json_write(line) << '\n' << std::flush;
    }
    double total = 0;
    for (const Json &r : results.as_array()) {
        const Json *s = r.find("seconds");
        const std::optional<double> v = s && s->is_number() ? s->as_double() : std::nullopt;
        // A length written as null, for one that wasn't finite, adds nothing to the total.
        if (v && std::isfinite(*v))
            total += *v;
    }
    const double total_seconds = std::round(total * 1000.0) / 1000.0;
    // Counted before `results` is moved into the summary. Failed lessons are not in it: they
    // appear only in their own output line and through "ok".
    const std::size_t rendered_count = results.as_array().size();
    Json summary = Json::object();
    summary.set("course", course->find("course") ? *course->find("course") : Json::null());
    summary.set("description", course->find("description") ? *course->find("description") : Json::null());
    summary.set("lessons", std::move(results));
    summary.set("total_seconds", json_float(total_seconds));
    // Says whether the lessons went well. If writing the summary fails, only the closing line and
    // the exit code can show it.
    summary.set("ok", Json::boolean(all_ok));
    // The summary is the course's result: a run whose summary could not be written did not end well.
    const std::string summary_path = resolve_course_path(out, "course.json");
    if (auto written = write_json_file(summary_path, summary, out); !written) {
        std::cerr << fmt::format("could not write {}: {}", summary_path, written.error()) << '\n';
        all_ok = false;
    }

    Json done = Json::object();
    done.set("done", Json::boolean(true));
    done.set("lessons", Json::integer(static_cast<std::int64_t>(rendered_count)));
    done.set("total_seconds", json_float(total_seconds));
    done.set("ok", Json::boolean(all_ok));
    std::cout << quvo::json_write(done) << '\n' << std::flush;
    return all_ok ? 0 : 1;
}

} // namespace kolvane
