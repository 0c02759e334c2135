// Course runs without ffmpeg: lesson names, scripts, descriptions, card geometry and the child's lines.
#include "recording/course.hpp"
#include "recording/course_pictures.hpp"
#include "shell/files.hpp"
#include "small_disk.hpp"

#include <gtest/gtest.h>

#include <quvo/json.hpp>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// Fontconfig keeps process-wide caches that it never frees; they are not leaks of this code.
extern "C" const char *__lsan_default_suppressions() {
    // LeakSanitizer's runtime finds this hook by its plain C name, so it stays outside the
    // namespaces with C linkage. Each line of the returned text is one pattern, and a leak whose
    // stack matches it is left out of the report.
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

namespace fs = std::filesystem;
using quvo::Json;

// Bad JSON marks the test as failed but does not stop it: the caller gets a default value and goes
// on, so a later check may fail as a consequence of the first one.
Json parse(std::string_view text) {
    auto j = quvo::json_parse(text);
    EXPECT_TRUE(j.has_value()) << text;
    return j.value_or(Json());
}

// A file that cannot be opened gives an empty string, so a missing file shows up as a difference
// in content. Binary mode keeps line ends as they are, which the log checks depend on.
std::string read(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of its statement. The text is therefore on
// disk, and the file no longer open for writing, before the mode changes and before a test starts
// it as a program.
void write(const fs::path &path, std::string_view text, bool executable = false) {
    std::ofstream(path, std::ios::binary) << text;
    if (executable)
        ::chmod(path.c_str(), 0755);
}

// Gives a test a folder of its own and removes it with all its content at the end of the scope.
// Anything placed inside, such as a small disk, has to be declared later so that it is destroyed
// first.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/kolvane-course-XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path &path() const { return path_; }
    // Returns a string and not a path, so that tests can join it directly into expected messages.
    // Where a path is needed, they write tmp.path() / name.
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

TEST(LessonSlug, FolderSafeNames) {
    // The rows fix the slug's rule: letters become lower case, digits and underscores stay, a run
    // of other characters becomes one dash, and dashes at the ends go. " & " between two words
    // thus gives a single dash, the non-ASCII first letter of "Über_1" disappears, and an id with
    // nothing left becomes "lesson".
    const std::pair<const char *, const char *> rows[] = {
        {" Aliasing: Part 2! ", "aliasing-part-2"},
        {"fft_basics", "fft_basics"},
        {"--", "lesson"},
        {"  Sampling & Aliasing: Part 2 ", "sampling-aliasing-part-2"},
        {"Über_1", "ber_1"},
        {"!!!", "lesson"},
        {"", "lesson"},
        {"A--B", "a-b"},
    };
    for (const auto &[id, slug] : rows)
        EXPECT_EQ(lesson_slug(id), slug) << id;
}

TEST(CourseJson, MergeAndResolve) {
    // Comparing the written text checks the order of the keys too: a key in both objects keeps its
    // first place but takes the second value, and new keys follow at the end. A value that is not
    // an object counts as an empty one on either side.
    EXPECT_EQ(json_write(merge_objects(parse(R"({"a":1,"b":2})"), parse(R"({"b":3,"c":4})"))), R"({"a":1,"b":3,"c":4})");
    EXPECT_EQ(json_write(merge_objects(parse("[1]"), parse(R"({"x":1})"))), R"({"x":1})");
    EXPECT_EQ(json_write(merge_objects(parse(R"({"a":1})"), Json::null())), R"({"a":1})");

    // Only a relative name is joined to the base. An absolute name is returned as it is, an empty
    // base adds no slash, and a base that already ends in a slash does not get a second one.
    EXPECT_EQ(resolve_course_path("/c", "s.json"), "/c/s.json");
    EXPECT_EQ(resolve_course_path("/c/", "s.json"), "/c/s.json");
    EXPECT_EQ(resolve_course_path("", "s.json"), "s.json");
    EXPECT_EQ(resolve_course_path("/c", "/abs/s.json"), "/abs/s.json");

    // The relative "voice" and "cache" move under the course folder, while the absolute "piper"
    // and the number stay as they were. A narration of false passes through unchanged.
    const Json narration = parse(R"({"piper":"/usr/bin/piper","voice":"v.onnx","speed":1,"cache":"c"})");
    EXPECT_EQ(json_write(resolve_narration_paths(narration, "/course")),
              R"({"piper":"/usr/bin/piper","voice":"/course/v.onnx","speed":1,"cache":"/course/c"})");
    EXPECT_EQ(json_write(resolve_narration_paths(Json::boolean(false), "/course")), "false");

    // A whole number keeps its ".0", so a reader sees a float whatever the value. JSON has no way
    // to write infinity, so it becomes null.
    EXPECT_EQ(json_write(json_float(12.0)), "12.0");
    EXPECT_EQ(json_write(json_float(83.417)), "83.417");
    EXPECT_EQ(json_write(json_float(1.0 / 0.0)), "null");
}

TEST(LessonScript, DefaultsAndScriptSettings) {
    const Json defaults = parse(R"({"theme":"dark","size":"1280x720","record":{"fps":30,"file":"x.mp4"},
                                    "narration":{"voice":"d.onnx"}})");
    const Json script = parse(R"({"theme":"light","record":{"hold":1},"narration":{"voice":"s.onnx"},
                                  "steps":["home"]})");
    // The script and the course have different base folders here. The script's "s.onnx" replaces
    // the default voice and resolves against "/scripts", not "/course".
    auto built = build_lesson_script(defaults, script, "/scripts", "/course", "/out", "intro");
    ASSERT_TRUE(built.has_value());
    // "record" is merged key by key: fps 30 comes from the defaults and hold 1 from the script,
    // but the default "x.mp4" gives way to the lesson's own name. The cache lies directly under
    // the output folder, not in a folder of the lesson.
    EXPECT_EQ(json_write(*built),
              R"({"size":"1280x720","theme":"light","record":{"fps":30,"file":"intro.mp4","hold":1},)"
              R"("narration":{"voice":"/scripts/s.onnx","cache":"/out/tts-cache"},"steps":["home"]})");

    // A narration that is not an object adds nothing; the cache is always there.
    auto plain = build_lesson_script(Json::object(), parse(R"({"narration":false,"record":"a.mp4","steps":[]})"),
                                     "", "/course", "/out", "a");
    ASSERT_TRUE(plain.has_value());
    // A "record" given as a plain string also ends up as an object with the lesson's file name, so
    // the result has one form whichever way the script wrote it.
    EXPECT_EQ(json_write(*plain), R"({"record":{"file":"a.mp4"},"narration":{"cache":"/out/tts-cache"},"steps":[]})");

    auto missing = build_lesson_script(Json::object(), Json::object(), "", "", "/out", "a");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(), "lesson a: the script has no \"steps\"");
}

TEST(LessonDescription, ChaptersAndFooter) {
    // Each part is trimmed before joining, and a blank line separates the parts. The line break at
    // the end of the chapters therefore adds no extra gap before the footer.
    EXPECT_EQ(lesson_description("  Intro.  ", true, "line one\nline two\n", " Made for class. "),
              "Intro.\n\nChapters\nline one\nline two\n\nMade for class.");
    EXPECT_EQ(lesson_description("Intro.", false, "line one\n", ""), "Intro.");
    // An empty introduction does not remove the separator in front of "Chapters", so the text
    // begins with two line breaks. Chapters or a footer of nothing but white space are left out
    // with their separators, as the next check shows.
    EXPECT_EQ(lesson_description("", true, "0:00 Start\n", ""), "\n\nChapters\n0:00 Start");
    EXPECT_EQ(lesson_description("x", true, " \n", "  "), "x");
}

TEST(CoursePictures, ThumbnailCardGeometry) {
    const std::string svg = thumbnail_card_svg("Aliasing", "Lesson 3 of 8");
    // Coordinates are compared as text down to the last rounded digit. A different order of the
    // float arithmetic or another number format fails here even if the picture looks the same.
    EXPECT_NE(svg.find(R"(y="296.59998")"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(y="406.19998" font-family="Liberation Sans" font-size="84")"), std::string::npos);
    EXPECT_NE(svg.find(R"(<rect x="64" y="448.99997" width="120")"), std::string::npos);
    EXPECT_NE(svg.find(">LESSON 3 OF 8</text>"), std::string::npos);
    EXPECT_NE(svg.find(">KOLVANE</text>"), std::string::npos);
    const std::string escaped = thumbnail_card_svg("A & B < C", "x & y");
    EXPECT_NE(escaped.find("A &amp; B &lt; C"), std::string::npos);
    // The small line is put in upper case before it is escaped. The other order would turn "&amp;"
    // into "&AMP;", which XML does not know.
    EXPECT_NE(escaped.find("X &amp; Y"), std::string::npos);
    // Too long for three lines at any size: drawn at the smallest size, however many lines it takes.
    std::string long_title;
    for (int i = 0; i < 60; ++i)
        long_title += "frequency ";
    // The title is 600 characters long. Finding size 44 and not 48 shows that the search for a
    // fitting size went down to its last step and still drew the text.
    EXPECT_NE(thumbnail_card_svg(long_title, "k").find(R"(font-size="44")"), std::string::npos);
    EXPECT_EQ(thumbnail_card_svg(long_title, "k").find(R"(font-size="48")"), std::string::npos);
}

TEST(CoursePictures, ContactSheetTimesAndLabels) {
    // Each time is the middle of one of 24 equal parts. For 48 s a part is 2 s long, so the times
    // are 1, 3, 5 and so on up to 47, and neither the very start nor the very end is used.
    const auto times = contact_sheet_times(48.0);
    ASSERT_EQ(times.size(), 24u);
    EXPECT_EQ(times.front(), 1.0);
    EXPECT_EQ(times[1], 3.0);
    EXPECT_EQ(times.back(), 47.0);
    EXPECT_EQ(contact_sheet_label(times.front()), "0:01.0");
    EXPECT_EQ(contact_sheet_label(times.back()), "0:47.0");
    // Labels are minutes, two-digit seconds and one decimal: 65.32 s is 1 minute and 5.32 s, shown
    // as "1:05.3". A negative time is shown as zero.
    EXPECT_EQ(contact_sheet_label(65.32), "1:05.3");
    EXPECT_EQ(contact_sheet_label(-2.0), "0:00.0");
    for (double t : contact_sheet_times(0.0))
        EXPECT_EQ(t, 0.0);
}

// Times become the frame on screen then, never past the last frame: a short video still gives 24 pictures.
TEST(CoursePictures, GrabTimesBecomeFramesOfTheVideo) {
    struct Row {
        double fps;
        std::uint64_t count;
        double seconds;
        std::uint64_t frame;
    };
    // The frame is seconds times fps, rounded down and kept between 0 and count - 1. At 10 fps,
    // 0.099 s gives 0.99 and so frame 0, while 0.1 s gives frame 1. At 30 fps with 45 frames, 1.5
    // s gives 45, which is cut to 44. A video without frames and a time that is not a number both
    // give 0.
    const Row rows[] = {
        {10, 20, 0.0, 0},   {10, 20, 0.099, 0}, {10, 20, 0.1, 1},  {10, 20, 1.9, 19},
        {10, 20, 1.958, 19}, {10, 20, 99.0, 19}, {10, 20, -3.0, 0}, {10, 40, 2.3, 23},
        {30, 45, 1.0, 30},  {30, 45, 1.5, 44},  {30, 0, 1.0, 0},   {30, 45, std::nan(""), 0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(frame_at(VideoFrames{row.fps, row.count}, row.seconds), row.frame)
            << row.fps << " fps, " << row.count << " frames, at " << row.seconds;
    // The last of the 24 times of a 2 s video at 10 frames a second lies after its last frame.
    EXPECT_EQ(contact_sheet_times(2.0).back(), 1.958);
    // The last time is 23.5 / 24 of 2 s, or 1.9583, rounded to 1.958. Times 10 fps that is 19.58,
    // so the picture is frame 19, the last of the 20.
    EXPECT_EQ(frame_at(VideoFrames{10, 20}, contact_sheet_times(2.0).back()), 19u);

    // One run reads the video once: a split into one branch per picture, each keeping its frame.
    EXPECT_EQ(frame_grab_arguments("v.mp4", {{19, "scale=1280:720"}, {0, "scale=384:216"}}, {"a.png", "b.png"}),
              (std::vector<std::string>{"-y", "-hide_banner", "-loglevel", "error", "-i", "v.mp4", "-filter_complex",
                                        "[0:v]split=2[s0][s1];[s0]select=eq(n\\,19),scale=1280:720[g0];"
                                        "[s1]select=eq(n\\,0),scale=384:216[g1]",
                                        "-map", "[g0]", "-frames:v", "1", "a.png", "-map", "[g1]", "-frames:v", "1",
                                        "b.png"}));
    // A single picture needs no split, so the input goes straight into its select filter. The
    // comma inside eq() carries a backslash because a bare comma would end the filter in ffmpeg's
    // graph syntax.
    EXPECT_EQ(frame_grab_arguments("v.mp4", {{7, "scale=384:216"}}, {"a.png"}),
              (std::vector<std::string>{"-y", "-hide_banner", "-loglevel", "error", "-i", "v.mp4", "-filter_complex",
                                        "[0:v]select=eq(n\\,7),scale=384:216[g0]", "-map", "[g0]", "-frames:v", "1",
                                        "a.png"}));
}

// A disk that fills while ffmpeg writes the lesson's frames: ffmpeg ends well with cut pictures, and the
// lesson fails with the system's reason, not with a picture that cannot be read; no frame file stays.
TEST(CoursePictures, FullDiskGivesTheSystemsReason) {
    TempFolder tmp;
    // The script tries to write 100,000 bytes to each argument ending in ".png", hides the write
    // error and exits with 0. The exit status thus says nothing of the failure, which has to be
    // found from the files.
    write(tmp / "filling-ffmpeg",
          "#!/bin/sh\nfor a; do case $a in *.png) head -c 100000 /dev/zero > \"$a\" 2>/dev/null;; esac; "
          "done\nexit 0\n",
          true);
    // The disk takes 16,384 bytes, far less than one picture, so the very first frame file is
    // already cut. That is why the expected message names "grab00.png".
    testing::SmallDisk disk(tmp.path() / "disk", 16384);
    auto drawn = draw_lesson_pictures(tmp / "filling-ffmpeg", "v.mp4", VideoFrames{10, 20}, 2.0, "t", 0, "k",
                                      disk.path().string(), disk.path() / "t.png", disk.path() / "c.png");
    ASSERT_FALSE(drawn.has_value());
    EXPECT_EQ(drawn.error(),
              "could not write " + (disk.path() / "grab00.png").string() + ": " + disk.reason());
    EXPECT_TRUE(fs::is_empty(disk.path()));
}

TEST(CoursePictures, FfmpegFailures) {
    TempFolder tmp;
    auto missing = run_ffmpeg(tmp / "no-such-ffmpeg", {"-version"});
    ASSERT_FALSE(missing.has_value());
    // A search with rfind from position 0 that returns 0 is a test for a prefix. The system's
    // reason after the colon is left open.
    EXPECT_EQ(missing.error().rfind("could not start ffmpeg: ", 0), 0u) << missing.error();
    auto thumb = draw_lesson_pictures(tmp / "no-such-ffmpeg", "v.mp4", VideoFrames{10, 20}, 2.0, "t", 0, "k",
                                      tmp.path().string(), tmp / "t.png", tmp / "c.png");
    ASSERT_FALSE(thumb.has_value());
    EXPECT_EQ(thumb.error().rfind("could not start ffmpeg: ", 0), 0u) << thumb.error();
    EXPECT_FALSE(fs::exists(tmp / "t.png"));
    EXPECT_FALSE(fs::exists(tmp / "c.png"));

    // An ffmpeg that ends well but writes no picture: the first grab without one is named, with the video,
    // and a frame file an earlier run left behind is not taken for this run's picture.
    write(tmp / "silent-ffmpeg", "#!/bin/sh\nexit 0\n", true);
    write(tmp / "grab00.png", "stale");
    auto silent = draw_lesson_pictures(tmp / "silent-ffmpeg", tmp / "v.mp4", VideoFrames{10, 20}, 2.0, "t", 1.25,
                                       "k", tmp.path().string(), tmp / "t.png", tmp / "c.png");
    ASSERT_FALSE(silent.has_value());
    // The message gives the time that was asked for, with three decimals. The frame taken for 1.25
    // s at 10 fps would be number 12, which begins at 1.2 s.
    EXPECT_EQ(silent.error(), "ffmpeg gave no picture at 1.250 s of " + (tmp / "v.mp4"));
    EXPECT_FALSE(fs::exists(tmp / "grab00.png"));
    EXPECT_FALSE(fs::exists(tmp / "t.png"));

    write(tmp / "fake-ffmpeg", "#!/bin/sh\necho first >&2\necho second >&2\necho 'last line  ' >&2\nexit 1\n", true);
    auto failed = run_ffmpeg(tmp / "fake-ffmpeg", {});
    ASSERT_FALSE(failed.has_value());
    // Of several lines on standard error only the last one enters the message, without its
    // trailing spaces.
    EXPECT_EQ(failed.error(), "ffmpeg failed: last line");

    CardPicture small;
    small.width = 2;
    small.height = 2;
    // A picture of 2 by 2 pixels with four bytes each needs 16 bytes. With 8 it is refused, and
    // the 16 assigned below pass and come back unchanged from the file.
    small.pixels.assign(8, 0);
    EXPECT_EQ(write_png(small, tmp / "x.png").error(), "picture size");
    small.pixels.assign(16, 200);
    ASSERT_TRUE(write_png(small, tmp / "x.png").has_value());
    auto back = load_image_rgba(tmp / "x.png");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 2u);
    EXPECT_EQ(back->pixels, small.pixels);
    EXPECT_FALSE(write_png(small, tmp / "x.webp").has_value());
    EXPECT_EQ(load_image_rgba(tmp / "none.png").error().rfind("could not read ", 0), 0u);
}

// A stand-in for the program: prints the given lines as its step report.
std::string fake_child(const TempFolder &tmp, std::string_view name, std::string_view lines, int status) {
    // The lines are pasted in as a Python expression, so callers pass the quotes as well. They use
    // raw C++ strings, which leaves escapes such as \r\n for Python to turn into characters. An
    // expression of '' prints nothing.
    std::string script = "#!/usr/bin/env python3\nimport sys\nsys.stdout.write(" + std::string(lines) +
                         ")\nsys.exit(" + std::to_string(status) + ")\n";
    write(tmp.path() / name, script, true);
    return tmp / name;
}

class LessonRun : public ::testing::Test {
protected:
    // The program's path is set for the whole process and not for the fixture, so it is reset here
    // to keep one test's child from running in the next.
    void TearDown() override { set_lesson_program_for_tests(""); }
    TempFolder tmp;
};

TEST_F(LessonRun, FailingStepLineWinsOverAGoodExit) {
    // The child ends with status 0 although its second line reports a failed step, so the result
    // has to come from the report. The carriage returns and the line that is not JSON test how the
    // log is kept.
    set_lesson_program_for_tests(fake_child(
        tmp, "child",
        R"('{"step":1,"ok":true}\r\n{"step":4,"action":"set f 2","ok":false,"error":"no such input"}\r\nnot json\r\n')",
        0));
    const Json lesson = parse(R"({"id":"Intro","steps":["home"]})");
    auto r = render_lesson(Json::object(), lesson, 1, 1, tmp.path().string(), tmp.path().string(), false);
    ASSERT_FALSE(r.has_value());
    const std::string log = tmp / "intro/intro.log.jsonl";
    EXPECT_EQ(r.error(), "lesson intro: step 4: set f 2 (no such input); the log is " + log);
    // The log keeps every line in order, even the one that is not JSON, but each ends in a plain
    // line feed.
    EXPECT_EQ(read(log), "{\"step\":1,\"ok\":true}\n{\"step\":4,\"action\":\"set f 2\",\"ok\":false,\"error\":\"no "
                         "such input\"}\nnot json\n");
    EXPECT_EQ(json_write(parse(read(tmp / "intro/intro.script.json"))),
              R"({"record":{"file":"intro.mp4"},"narration":{"cache":")" + tmp.path().string() +
                  R"(/tts-cache"},"steps":["home"]})");
}

TEST_F(LessonRun, NoRecordingReportIsUnfinished) {
    // The child says it is done and exits with 0, but no line names a recording. Neither sign is
    // enough for a finished lesson.
    set_lesson_program_for_tests(fake_child(tmp, "child", R"('{"done":true,"ok":true}\n')", 0));
    auto r = render_lesson(Json::object(), parse(R"({"id":"a","steps":[]})"), 1, 1, "", tmp.path().string(), true);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), "lesson a: the script did not finish (exit status: 0); the log is " + (tmp / "a/a.log.jsonl"));
}

TEST_F(LessonRun, ScriptFileWinsOverInlineSteps) {
    set_lesson_program_for_tests(fake_child(tmp, "child", "''", 3));
    // A script file may be a bare list, which is then taken as the steps. The course's defaults
    // still apply to it, as the theme below shows.
    write(tmp.path() / "s.json", R"(["open signal_processing/alias_frequency"])");
    auto r = render_lesson(parse(R"({"defaults":{"theme":"dark"}})"),
                           parse(R"({"id":"b","script":"s.json","steps":["home"]})"), 2, 3, tmp.path().string(),
                           tmp.path().string(), false);
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().find("(exit status: 3)"), std::string::npos) << r.error();
    // The script is written before the child starts, so it can be read here although the child
    // failed with status 3.
    const Json script = parse(read(tmp / "b/b.script.json"));
    EXPECT_EQ(json_write(*script.find("steps")), R"(["open signal_processing/alias_frequency"])");
    EXPECT_EQ(json_write(*script.find("theme")), R"("dark")");
}

// A course named by its bare file name lies in the working folder: its relative narration paths reach
// the lesson script as absolute paths, since the child reads them from the lesson's own folder. A child
// that stops reports why on its standard error; the last line of it ends up in the lesson's error and is
// still passed on to the course run's standard error.
TEST_F(LessonRun, BareCourseNameAndTheChildsLastErrorLine) {
    // The last line on standard error holds only spaces. The error has to skip it and take "the
    // reason", while the text passed on keeps the blank line too.
    write(tmp.path() / "child", "#!/bin/sh\necho 'first problem' >&2\nprintf 'the reason\\n  \\n' >&2\nexit 2\n",
          true);
    set_lesson_program_for_tests(tmp / "child");
    write(tmp.path() / "course.json",
          R"({"defaults":{"narration":{"pronunciations":"pron.json","voice":"/v.onnx"}},"lessons":[{"id":"intro","steps":[]}]})");
    const fs::path started_in = fs::current_path();
    // The working folder belongs to the whole process. It is put back right after the run, before
    // any check, so that a failed check cannot leave later tests in a folder that is about to be
    // removed.
    fs::current_path(tmp.path());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = run_course("course.json", "out", false, {});
    const std::string lines = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    fs::current_path(started_in);
    EXPECT_EQ(code, 1);
    // The working folder is reported with its links resolved, so the expected paths need the
    // resolved form as well. They would differ wherever /tmp is itself a link.
    const std::string folder = fs::canonical(tmp.path()).string();
    const Json narration = *parse(read(tmp / "out/intro/intro.script.json")).find("narration");
    EXPECT_EQ(json_write(narration), R"({"pronunciations":")" + folder + R"(/pron.json","voice":"/v.onnx","cache":")" +
                                         folder + R"(/out/tts-cache"})");
    EXPECT_EQ(parse(lines.substr(0, lines.find('\n'))).find("error")->as_string(),
              "lesson intro: the script did not finish (exit status: 2): the reason; the log is " + folder +
                  "/out/intro/intro.log.jsonl");
    EXPECT_EQ(errors, "first problem\nthe reason\n  \n");
}

TEST_F(LessonRun, LessonRefusals) {
    const std::string out = tmp.path().string();
    // Refusals come in order: first the id, without which no lesson can be named in the message,
    // then the choice of script or steps, then reading and parsing the file. No child is set up
    // because none of these lessons gets that far.
    EXPECT_EQ(render_lesson(Json::object(), parse(R"({"steps":[]})"), 1, 1, "", out, false).error(),
              "a lesson has no \"id\"");
    EXPECT_EQ(render_lesson(Json::object(), parse(R"({"id":"x"})"), 1, 1, "", out, false).error(),
              "lesson x: give \"script\" (a file) or \"steps\" (a list)");
    const auto unread = render_lesson(Json::object(), parse(R"({"id":"x","script":"none.json"})"), 1, 1, out, out, false);
    EXPECT_EQ(unread.error().rfind("lesson x: could not read " + (tmp / "none.json") + ": ", 0), 0u) << unread.error();
    write(tmp.path() / "bad.json", "[1,");
    const auto bad = render_lesson(Json::object(), parse(R"({"id":"x","script":"bad.json"})"), 1, 1, out, out, false);
    EXPECT_NE(bad.error().find("at line 1 column"), std::string::npos) << bad.error();
}

// Ids that give one slug would share a folder: the later lesson fails before anything of it is written,
// whatever the earlier lesson's outcome, and the earlier lesson's files stay.
TEST_F(LessonRun, RepeatedSlugRefused) {
    const std::string runs = tmp / "runs";
    // Each start of the child adds one line to a file outside the output folder. Counting those
    // lines shows which lessons were run, whatever they reported.
    write(tmp.path() / "child",
          "#!/bin/sh\necho run >> '" + runs + "'\necho '{\"done\":true,\"ok\":true}'\nexit 0\n", true);
    set_lesson_program_for_tests(tmp / "child");
    write(tmp.path() / "course.json", R"({"lessons":[{"id":"Intro","steps":["home"]},{"id":"intro!","steps":["about"]},
        {"steps":["about"]},{"steps":["about"]},{"id":"other","steps":[]},{"id":" INTRO ","steps":[]},
        {"id":"lesson","steps":[]}]})");
    const std::string out = tmp / "out";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_course(tmp / "course.json", out, false, {}), 1);
    std::vector<Json> lines;
    std::istringstream printed(::testing::internal::GetCapturedStdout());
    for (std::string line; std::getline(printed, line);)
        lines.push_back(parse(line));
    // Seven lessons give one line each, and the closing line of the whole run makes eight. The
    // loop below compares only the first seven.
    ASSERT_EQ(lines.size(), 8u);
    const std::pair<const char *, std::string> expected[] = {
        {"intro", "lesson intro: the script did not finish (exit status: 0); the log is " + (tmp / "out/intro/intro.log.jsonl")},
        {"intro", "lesson intro: the id repeats lesson 1"},
        // Lessons without an id fail for that; the first lesson that names "lesson" is not a repeat of them.
        {"lesson", "a lesson has no \"id\""},
        {"lesson", "a lesson has no \"id\""},
        {"other", "lesson other: the script did not finish (exit status: 0); the log is " + (tmp / "out/other/other.log.jsonl")},
        {"intro", "lesson intro: the id repeats lesson 1"},
        {"lesson", "lesson lesson: the script did not finish (exit status: 0); the log is " + (tmp / "out/lesson/lesson.log.jsonl")},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].find("lesson")->as_string(), expected[i].first);
        EXPECT_EQ(lines[i].find("error")->as_string(), expected[i].second);
    }
    // Only "Intro", "other" and "lesson" start the child. The two repeats and the two lessons
    // without an id are refused before that.
    EXPECT_EQ(read(runs), "run\nrun\nrun\n");
    // The repeat "intro!" had the step "about", so finding "home" proves that the first lesson's
    // script was not overwritten.
    EXPECT_EQ(json_write(*parse(read(tmp / "out/intro/intro.script.json")).find("steps")), R"(["home"])");
}

TEST_F(LessonRun, CourseRunCodesAndLines) {
    const std::string out = tmp / "out";
    ::testing::internal::CaptureStderr();
    // Code 2 means that the course itself could not be used, because it is unreadable or has no
    // list of lessons. Code 1 is for a run that started and then failed.
    EXPECT_EQ(run_course(tmp / "missing.json", out, false, {}), 2);
    write(tmp.path() / "list.json", "[]");
    EXPECT_EQ(run_course(tmp / "list.json", out, false, {}), 2);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("could not read the course " + (tmp / "missing.json") + ": "), std::string::npos);
    EXPECT_NE(errors.find((tmp / "list.json") + ": the course has no \"lessons\" list\n"), std::string::npos);

    write(tmp.path() / "empty.json", R"({"course":"C","lessons":[]})");
    ::testing::internal::CaptureStdout();
    // A course with no lessons is a success: it prints only the closing line and still writes its
    // summary, where the description that was not given becomes null.
    EXPECT_EQ(run_course(tmp / "empty.json", out, false, {}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "{\"done\":true,\"lessons\":0,\"total_seconds\":0.0,\"ok\":true}\n");
    EXPECT_EQ(read(tmp / "out/course.json"),
              "{\n  \"course\": \"C\",\n  \"description\": null,\n  \"lessons\": [],\n  \"total_seconds\": 0.0,\n"
              "  \"ok\": true\n}\n");

    // A lesson without an id fails under the slug "lesson"; --only values compare in slug form.
    set_lesson_program_for_tests(fake_child(tmp, "child", "''", 1));
    write(tmp.path() / "two.json", R"({"lessons":[{"steps":[]},{"id":"aliasing-part-2","steps":[]},{"id":"c","steps":[]}]})");
    ::testing::internal::CaptureStdout();
    // "Aliasing: Part 2" becomes "aliasing-part-2" and selects the second lesson, while "nothing"
    // matches none. The lesson without an id is not selected, so it prints no line and its missing
    // id is not reported.
    EXPECT_EQ(run_course(tmp / "two.json", out, false, {"Aliasing: Part 2", "nothing"}), 1);
    const std::string lines = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines.find("{\"lesson\":\"lesson\""), std::string::npos);
    EXPECT_EQ(lines.rfind("{\"lesson\":\"aliasing-part-2\",\"ok\":false,\"error\":\"lesson aliasing-part-2: the script "
                          "did not finish (exit status: 1)",
                          0),
              0u)
        << lines;
    // The count covers finished lessons and not selected ones, so one selected lesson that failed
    // still gives 0.
    EXPECT_NE(lines.find("{\"done\":true,\"lessons\":0,\"total_seconds\":0.0,\"ok\":false}\n"), std::string::npos);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_course(tmp / "two.json", out, false, {"lesson"}), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind(
                  "{\"lesson\":\"lesson\",\"ok\":false,\"error\":\"a lesson has no \\\"id\\\"\"}\n", 0),
              0u);
}

// The course's summary is its result: when "course.json" cannot be written (a folder or a link at its name,
// a full disk) the run says why and fails, and a link's target is left as it was.
TEST_F(LessonRun, UnwritableSummaryFailsTheRun) {
    struct Case {
        const char *name;
        int injected; // a write error, as on a full disk
        const char *reason;
    };
    const Case cases[] = {
        {"a folder at its name", 0, "Is a directory"},
        {"a link at its name", 0, "it is a symbolic link, which is not followed"},
        {"a full disk", ENOSPC, "No space left on device"},
    };
    write(tmp.path() / "empty.json", R"({"course":"C","lessons":[]})");
    write(tmp.path() / "target.json", "keep");
    // Each case has its own output folder, so what one puts in the way of "course.json" does not
    // reach the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = tmp.path() / c.name;
        fs::create_directories(out);
        if (std::string_view(c.name) == "a folder at its name")
            fs::create_directories(out / "course.json" / "inside");
        if (std::string_view(c.name) == "a link at its name")
            fs::create_symlink(tmp.path() / "target.json", out / "course.json");
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The injected error is switched on just for the run and taken back at once, before the
        // checks and before the next case. A value of 0 injects nothing, so the first two cases
        // fail only through what lies at the name.
        fail_file_writes_for_tests(c.injected);
        const int code = run_course(tmp / "empty.json", out.string(), false, {});
        fail_file_writes_for_tests(0);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        // The same empty course gives "ok":true when its summary can be written. The closing line
        // therefore has to come after the attempt to write it, or it would report a success that
        // did not happen.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "{\"done\":true,\"lessons\":0,\"total_seconds\":0.0,\"ok\":false}\n");
        EXPECT_EQ(code, 1);
        EXPECT_EQ(errors, "could not write " + (out / "course.json").string() + ": " + c.reason + "\n");
        EXPECT_EQ(read(tmp.path() / "target.json"), "keep");
    }
}

// A lesson folder that is a link out of the output folder is refused before anything is written in it.
TEST_F(LessonRun, LessonFolderLeadingOutRefused) {
    set_lesson_program_for_tests(fake_child(tmp, "child", R"('{"done":true,"ok":true}\n')", 0));
    const fs::path out = tmp.path() / "out", outside = tmp.path() / "outside";
    fs::create_directories(out);
    fs::create_directories(outside);
    fs::create_symlink(outside, out / "intro");
    auto r = render_lesson(Json::object(), parse(R"({"id":"Intro","steps":["home"]})"), 1, 1, "",
                           out.string(), false);
    ASSERT_FALSE(r.has_value());
    // The message names the lesson's script because that is the first file to be written. The
    // check has to look at where the folder really leads, since the path as text lies inside the
    // output folder.
    EXPECT_EQ(r.error(), "could not write " + (out / "intro/intro.script.json").string() +
                             ": a folder of the name is a symbolic link that leads out of " + out.string());
    EXPECT_TRUE(fs::is_empty(outside));
}

} // namespace
} // namespace kolvane
