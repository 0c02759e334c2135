// Subtitles, chapters and the narration script, written when a recording stops.
#include "recording/subtitles.hpp"

#include "recording/stop.hpp"
#include "recording/text.hpp"
#include "shell/files.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace kolvane {

namespace fs = std::filesystem;
using quvo::Json;

namespace {

// Subtitle lines longer than this are hard to read before the next cue comes.
constexpr std::size_t kCueCharacters = 84;
// Both limits count code points as characters() does, and 42 is half of the 84-character cue
// limit, so one break near the middle is normally enough for a full cue.
constexpr std::size_t kLineCharacters = 42;
constexpr double kShortestChapter = 10;

// Lengths are counted in code points, not bytes, so an accented letter stored in two bytes weighs
// one. The cue limits, the middle of a line and the share of time a piece gets all use this count.
std::size_t characters(std::string_view text) {
    return quvo::unicode::code_point_count(text);
}

// A path may hold bytes that are not valid UTF-8, which a JSON string cannot carry. The text is
// for the report; the files themselves are opened with the unchanged path.
std::string path_text(const fs::path &path) {
    return quvo::unicode::replace_invalid_utf8(path.string());
}

// Joins the words with single U+0020 spaces, which also removes line breaks. A blank line inside a
// text would end its SubRip cue early, and wrap_caption_lines looks for U+0020 alone when it seeks
// a break. A blank text comes back empty.
std::string normalise_white_space(std::string_view text) {
    std::string out;
    for (std::string_view word : split_white_space(text)) {
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

// Turns a failed write into the message that write_captions hands to its caller unchanged.
std::expected<void, std::string> write_text(const fs::path &path, std::string_view text) {
    if (auto written = write_file_whole(path, text); !written)
        return std::unexpected(write_failed_message(path, written.error()));
    return {};
}

// Words packed into lines of at most 84 characters; a longer word stands alone.
void pack_words(std::string_view clause, std::vector<std::string> &pieces) {
    std::string line;
    for (std::string_view word : split_white_space(clause)) {
        // A word that starts a line is taken without a length check, so one longer than 84
        // characters still gets out, on a line of its own.
        if (line.empty()) {
            line = word;
        } else if (characters(line) + 1 + characters(word) <= kCueCharacters) {
            line += ' ';
            line += word;
        } else {
            // The move leaves the line with unspecified content; assigning the next word gives it
            // a known value again.
            pieces.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty())
        pieces.push_back(std::move(line));
}

// Cuts in three stages, each used only where the one before left too much: sentences, then clauses
// of a long sentence, then packed words of a long clause. A second pass joins neighbours again
// while they fit, so that short sentences do not flash by as separate cues. The order of the words
// is kept.
std::vector<std::string> cue_pieces(const std::string &text) {
    static constexpr std::array<char32_t, 3> kSentenceMarks{U'.', U'!', U'?'};
    static constexpr std::array<char32_t, 3> kClauseMarks{U',', U';', U':'};
    std::vector<std::string> pieces;
    for (std::string &sentence : split_clauses(text, kSentenceMarks)) {
        if (characters(sentence) <= kCueCharacters) {
            pieces.push_back(std::move(sentence));
            continue;
        }
        for (std::string &clause : split_clauses(sentence, kClauseMarks)) {
            if (characters(clause) <= kCueCharacters)
                pieces.push_back(std::move(clause));
            else
                pack_words(clause, pieces);
        }
    }
    std::vector<std::string> merged;
    for (std::string &piece : pieces) {
        // The added 1 is the joining space: pieces of 50 and 33 characters make exactly 84 and are
        // joined, while 50 and 34 make 85 and stay apart.
        if (!merged.empty() && characters(merged.back()) + 1 + characters(piece) <= kCueCharacters) {
            merged.back() += ' ';
            merged.back() += piece;
        } else {
            merged.push_back(std::move(piece));
        }
    }
    return merged;
}

// Appends the cues of one span. A text that fits keeps the span's own times, and a blank one adds
// nothing. A longer one is cut by cue_pieces and the span is shared out by character count: pieces
// of 60 and 40 characters over 0 to 10 s run from 0 to 6 and from 6 to 10.
void span_cues(const SubtitleCue &span, std::vector<SubtitleCue> &cues) {
    std::string text = normalise_white_space(span.text);
    if (characters(text) <= kCueCharacters) {
        if (!text.empty())
            cues.push_back({std::move(text), span.start, span.end});
        return;
    }
    std::vector<std::string> pieces = cue_pieces(text);
    std::size_t total = 0;
    for (const std::string &piece : pieces)
        total += characters(piece);
    // Keeps the divisor below from being zero.
    total = std::max<std::size_t>(total, 1);
    std::size_t so_far = 0;
    double start = span.start;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        so_far += characters(pieces[i]);
        // The end comes from the running total rather than from adding up durations, so rounding
        // does not build up. The last piece takes the span's end itself, which makes the cues
        // close exactly where the span does.
        double end = i + 1 == pieces.size()
                         ? span.end
                         : span.start + static_cast<double>(so_far) * (span.end - span.start) /
                                            static_cast<double>(total);
        cues.push_back({std::move(pieces[i]), start, end});
        // The next cue starts at the very value this one ended with, leaving neither gap nor
        // overlap.
        start = end;
    }
}

struct Chapter {
    double start;
    std::string title;
};

// Collects what would keep the list from working as video chapters; the result is reported and
// does not stop the file from being written. The list must not be empty, because front() is read
// at once; write_captions calls write_chapters only with at least one chapter.
std::vector<std::string> chapter_problems(const std::vector<Chapter> &chapters, double video_end) {
    std::vector<std::string> problems;
    if (std::floor(chapters.front().start) > 0)
        problems.push_back(
            fmt::format("the first chapter starts at {}, not 0:00", clock_text(chapters.front().start)));
    if (chapters.size() < 3)
        problems.push_back(fmt::format("{} chapters; YouTube shows chapters from three", chapters.size()));
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // A chapter lasts until the next one starts, and the last until the end of the video.
        double end = i + 1 < chapters.size() ? chapters[i + 1].start : video_end;
        // Whole seconds are compared because the chapter file shows whole seconds. Chapters at 0.9
        // and 10.1 are listed as 0:00 and 0:10, so the first counts as 10 s although it lasts 9.2.
        if (std::floor(end) - std::floor(chapters[i].start) < kShortestChapter)
            problems.push_back(fmt::format("\"{}\" is shorter than 10 s", chapters[i].title));
    }
    return problems;
}

// Builds both formats from the same cues in one pass, and adds "subtitles" to the report after
// both files are written. If the second write fails, the first file stays on disk without a report
// entry.
std::expected<void, std::string> write_subtitles(const std::vector<SubtitleCue> &spans, std::string_view from,
                                                 const fs::path &video, Json &report) {
    std::vector<SubtitleCue> cues = subtitle_cues(spans);
    std::string srt, vtt = "WEBVTT\n\n";
    for (std::size_t i = 0; i < cues.size(); ++i) {
        std::string lines = wrap_caption_lines(cues[i].text);
        // SubRip numbers its cues from 1 and puts a comma before the milliseconds; WebVTT takes a
        // point and needs no number. The empty line after the text ends the cue in both.
        srt += fmt::format("{}\n{} --> {}\n{}\n\n", i + 1, subtitle_timestamp(cues[i].start, ","),
                           subtitle_timestamp(cues[i].end, ","), lines);
        // Escaping comes after wrapping, so the entities' extra characters do not shift the middle
        // of the line.
        vtt += fmt::format("{} --> {}\n{}\n\n", subtitle_timestamp(cues[i].start, "."),
                           subtitle_timestamp(cues[i].end, "."), escape_webvtt(lines));
    }
    fs::path srt_path = side_file_path(video, "srt");
    fs::path vtt_path = side_file_path(video, "vtt");
    if (auto done = write_text(srt_path, srt); !done)
        return done;
    if (auto done = write_text(vtt_path, vtt); !done)
        return done;
    Json subtitles = Json::object();
    subtitles.set("srt", Json::string(path_text(srt_path)));
    subtitles.set("vtt", Json::string(path_text(vtt_path)));
    subtitles.set("cues", Json::integer(static_cast<std::int64_t>(spans.size())));
    subtitles.set("from", Json::string(std::string(from)));
    report.set("subtitles", std::move(subtitles));
    return {};
}

std::expected<void, std::string> write_chapters(const std::vector<Chapter> &chapters, double video_end,
                                                const fs::path &video, Json &report) {
    std::string text;
    Json list = Json::array();
    for (const Chapter &chapter : chapters) {
        text += fmt::format("{} {}\n", clock_text(chapter.start), chapter.title);
        Json entry = Json::object();
        // The report keeps milliseconds while the clock text drops the fraction: a start of
        // 12.3456 gives 12.346 here and "0:12" below.
        entry.set("seconds", float_json(std::round(chapter.start * 1000) / 1000));
        entry.set("time", Json::string(clock_text(chapter.start)));
        entry.set("title", Json::string(quvo::unicode::replace_invalid_utf8(chapter.title)));
        list.push_back(std::move(entry));
    }
    std::vector<std::string> problems = chapter_problems(chapters, video_end);
    fs::path path = side_file_path(video, "chapters.txt");
    if (auto done = write_text(path, text); !done)
        return done;
    Json object = Json::object();
    object.set("file", Json::string(path_text(path)));
    object.set("list", std::move(list));
    // True exactly when chapter_problems found nothing; the same findings are listed under
    // "problems".
    object.set("youtube_ok", Json::boolean(problems.empty()));
    Json problem_list = Json::array();
    for (std::string &problem : problems)
        problem_list.push_back(Json::string(quvo::unicode::replace_invalid_utf8(problem)));
    object.set("problems", std::move(problem_list));
    report.set("chapters", std::move(object));
    return {};
}

// Writes one line per narration text with its times, then reports how much of it was spoken. The
// fps divides frame numbers, so it must not be zero; write_captions passes at least 1.
std::expected<void, std::string> write_narration_script(const Recorder &recorder, double fps,
                                                        const fs::path &video, Json &report) {
    const NarrationSettings &settings = recorder.narration;
    std::string text;
    for (const NarrationEntry &entry : recorder.narration_texts) {
        text += fmt::format("[{} - {}] {}\n", clock_text(static_cast<double>(entry.start) / fps),
                            clock_text(static_cast<double>(entry.end) / fps), entry.text);
        std::string spoken = apply_pronunciations(settings.pronunciations, entry.text);
        // The spoken form is added only where the pronunciations changed the text, so most plain
        // entries would otherwise appear twice.
        if (spoken != entry.text)
            text += fmt::format("    spoken: {}\n", spoken);
    }
    fs::path path = side_file_path(video, "narration.txt");
    if (auto done = write_text(path, text); !done)
        return done;
    const std::size_t texts = recorder.narration_texts.size();
    const std::size_t spoken = recorder.spoken_clips.size();
    Json object = Json::object();
    object.set("texts", Json::integer(static_cast<std::int64_t>(texts)));
    object.set("script", Json::string(path_text(path)));
    object.set("spoken", Json::integer(static_cast<std::int64_t>(spoken)));
    // Without a single spoken clip the voice is null, even if the settings name one.
    object.set("voice", spoken > 0 ? Json::string(quvo::unicode::replace_invalid_utf8(settings.voice_name))
                                   : Json::null());
    if (recorder.unspoken > 0)
        object.set("note",
                   Json::string(quvo::unicode::replace_invalid_utf8(fmt::format(
                       "{}: {} of {} texts were not spoken (their time is estimated from the words); "
                       "the subtitles and the narration script are written",
                       settings.problem.value_or("no text-to-speech program"), recorder.unspoken, texts))));
    report.set("narration", std::move(object));
    return {};
}

} // namespace

std::string subtitle_timestamp(double seconds, std::string_view separator) {
    // Rounding happens once, on the total in milliseconds, so a carry reaches every field: 59.9996
    // s becomes 60000 ms and prints as 00:01:00,000. Negative times count as zero.
    std::uint64_t ms = quvo::saturating_u64(std::round(std::max(seconds, 0.0) * 1000));
    return fmt::format("{:02}:{:02}:{:02}{}{:03}", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                       separator, ms % 1000);
}

std::string clock_text(double seconds) {
    // Flooring keeps a time from being shown before it is reached: 59.99 gives "0:59". From 3600
    // whole seconds on, the hours appear and the minutes get two digits.
    std::uint64_t whole = quvo::saturating_u64(std::floor(std::max(seconds, 0.0)));
    if (whole < 3600)
        return fmt::format("{}:{:02}", whole / 60, whole % 60);
    return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

std::vector<std::string> split_clauses(std::string_view text, const std::array<char32_t, 3> &marks) {
    std::vector<std::string> pieces;
    // Trims a piece and drops it if nothing is left, so the white space after a mark does not open
    // the next piece.
    auto close = [&](std::string_view piece) {
        std::string_view trimmed = trim_white_space(piece);
        if (!trimmed.empty())
            pieces.emplace_back(trimmed);
    };
    std::size_t piece_start = 0, pos = 0;
    while (pos < text.size()) {
        // decode_at moves pos past the character it reads, so from here on pos stands just behind
        // the mark.
        char32_t c = quvo::unicode::decode_at(text, pos);
        if (std::find(marks.begin(), marks.end(), c) == marks.end())
            continue;
        bool ends = pos == text.size();
        if (!ends) {
            // Looks at the following character through a copy of the position, leaving the scan
            // where it is. This keeps "3.5" whole, and "Wait... go" is cut after the third point
            // only.
            std::size_t next = pos;
            ends = quvo::unicode::is_white_space(quvo::unicode::decode_at(text, next));
        }
        if (ends) {
            close(text.substr(piece_start, pos - piece_start));
            piece_start = pos;
        }
    }
    close(text.substr(piece_start));
    return pieces;
}

std::string wrap_caption_lines(std::string_view text) {
    std::size_t count = characters(text);
    // Without a space there is nowhere to break, so a long single word is returned as it is.
    if (count <= kLineCharacters || text.find(' ') == std::string_view::npos)
        return std::string(text);
    std::size_t half = count / 2;
    std::size_t best_byte = 0, best_distance = SIZE_MAX, index = 0;
    for (std::size_t pos = 0; pos < text.size(); ++index) {
        std::size_t at = pos;
        if (quvo::unicode::decode_at(text, pos) != U' ')
            continue;
        // Distance is counted in characters while the cut needs a byte offset, so both are
        // tracked. Comparing first avoids an unsigned subtraction below zero.
        std::size_t distance = index > half ? index - half : half - index;
        // With a strict comparison the earlier of two equally near spaces wins. With half at 25,
        // spaces at 20 and 30 are both 5 away, and the break goes to 20.
        if (distance < best_distance) {
            best_distance = distance;
            best_byte = at;
        }
    }
    // The chosen space is one byte long and is replaced by the line break, hence the + 1.
    return fmt::format("{}\n{}", text.substr(0, best_byte), text.substr(best_byte + 1));
}

std::vector<SubtitleCue> subtitle_cues(const std::vector<SubtitleCue> &spans) {
    std::vector<SubtitleCue> cues;
    for (const SubtitleCue &span : spans)
        span_cues(span, cues);
    return cues;
}

std::string escape_webvtt(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::expected<void, std::string> write_captions(const Recorder &recorder, const fs::path &video,
                                                Json &report) {
    // At least 1, so that turning frames into seconds cannot divide by zero.
    const double fps = std::max<std::uint32_t>(recorder.fps, 1);
    auto seconds = [&](std::uint64_t frame) { return static_cast<double>(frame) / fps; };

    // Narration takes the place of the captions as subtitle source as soon as one entry exists. If
    // all its texts are empty, no subtitles are written and the captions are not used instead, but
    // the narration script still is.
    const bool from_narration = !recorder.narration_texts.empty();
    std::vector<SubtitleCue> spans;
    auto add_span = [&](std::uint64_t start, std::uint64_t end, const std::string &text) {
        if (!text.empty())
            spans.push_back({text, seconds(start), seconds(end)});
    };
    if (from_narration)
        for (const NarrationEntry &entry : recorder.narration_texts)
            add_span(entry.start, entry.end, entry.text);
    else
        for (const CaptionEntry &entry : recorder.captions)
            add_span(entry.start, entry.end, entry.text);

    std::vector<Chapter> chapters;
    for (const ChapterMark &mark : recorder.chapters)
        chapters.push_back({seconds(mark.frame), mark.title});
    const double video_end = seconds(recorder.video_clock);

    if (!spans.empty())
        if (auto done = write_subtitles(spans, from_narration ? "narration" : "captions", video, report);
            !done)
            return done;
    if (!chapters.empty())
        if (auto done = write_chapters(chapters, video_end, video, report); !done)
            return done;
    if (from_narration)
        if (auto done = write_narration_script(recorder, fps, video, report); !done)
            return done;
    return {};
}

} // namespace kolvane
