// A whole course run with ffmpeg: a stand-in child records a short video, the course run draws its
// thumbnail and contact sheet and writes the lesson's metadata and course.json.
#include "recording/course.hpp"
#include "recording/course_pictures.hpp"

#include <gtest/gtest.h>

#include <quvo/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

// Fontconfig keeps process-wide caches that it never frees; they are not leaks of this code.
extern "C" const char *__lsan_default_suppressions() {
    // This is an ordinary external definition, so a program can link only one function of this
    // name.
    return "leak:libfontconfig.so\n";
}

namespace kolvane {
namespace {

namespace fs = std::filesystem;
using quvo::Json;

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string, not
// an error, so a missing output shows up later, when its text is parsed.
std::string read(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own temporary folder, which holds the child program, the course file and the
// output.
class CourseRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kolvane-course-media-XXXXXX";
        root_ = ::mkdtemp(pattern);
    }
    void TearDown() override {
        // The lesson program is set through a free function and would outlast this fixture. It is
        // reset before the folder that holds the child is deleted.
        set_lesson_program_for_tests("");
        fs::remove_all(root_);
    }
    fs::path root_;
};

// The child makes a test video named by the script's record file in its --out folder, as long as the
// script's waits (5 seconds without any) at the script's frames a second (10 without), then reports it.
constexpr const char *kChild = R"(#!/usr/bin/env python3
import json, subprocess, sys
args = sys.argv[1:]
script = json.load(open(args[args.index('--script') + 1]))
out = args[args.index('--out') + 1]
video = out + '/' + script['record']['file']
fps = script['record'].get('fps', 10)
waits = [int(s.split()[1]) for s in script['steps'] if isinstance(s, str) and s.startswith('wait ')]
seconds = sum(waits) / 1000 if waits else 5.0
frames = round(seconds * fps)
subprocess.run(['ffmpeg', '-y', '-loglevel', 'error', '-f', 'lavfi', '-i', f'testsrc=size=320x180:rate={fps}',
                '-frames:v', str(frames), '-pix_fmt', 'yuv420p', video], check=True, stdin=subprocess.DEVNULL)
stem = script['record']['file'][:-4]
open(out + '/' + stem + '.chapters.txt', 'w').write('0:00 Start\n0:02 Middle\n')
print(json.dumps({'step': 1, 'action': 'home', 'ok': True}))
print(json.dumps({'step': 2, 'action': 'record stop', 'ok': True, 'recording': {
    'frames': frames, 'seconds': seconds, 'width': 320, 'height': 180, 'fps': fps, 'digest': 'abc',
    'chapters': {'youtube_ok': True, 'list': ['0:00 Start'], 'problems': []}}}))
print(json.dumps({'done': True, 'ok': True}))
)";

void use_child(const fs::path &root) {
    // The temporary stream closes at the end of its statement, so the script is complete on disk
    // before it is made executable and run. Files made by a stream have no execute permission,
    // hence the chmod. Running the child needs python3 and ffmpeg on the path.
    const fs::path child = root / "child";
    std::ofstream(child) << kChild;
    ::chmod(child.c_str(), 0755);
    set_lesson_program_for_tests(child.string());
}

TEST_F(CourseRun, RendersALessonWithPicturesAndMetadata) {
    use_child(root_);
    // Only the third lesson is rendered. Its null tags stand against the course's own list, and
    // its thumbnail time of 12 s lies beyond the 5 s video that the child makes when there are no
    // waits.
    std::ofstream(root_ / "course.json")
        << R"({"course":"Signals","footer":"Made for class.","tags":["dsp"],"lessons":[
              {"id":"skipped","steps":[]},{"id":"intro","steps":[]},{"id":"Second one","title":"Aliasing & more",
               "description":"  About aliasing. ","tags":null,"thumbnail":{"at":12,"kicker":"Part two"},"steps":[]}]})";
    const fs::path out = root_ / "out";
    // Capture ends before the first assertion, so a failing run does not leave stdout redirected,
    // and its output can be printed with the failure.
    testing::internal::CaptureStdout();
    // The lesson is chosen by its id as written in the course, while its files use the slug
    // "second-one".
    const int code = run_course((root_ / "course.json").string(), out.string(), true, {"Second one"});
    const std::string lines = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << lines;

    const Json metadata = quvo::json_parse(read(out / "second-one/second-one.metadata.json")).value();
    // The number is the lesson's place in the whole course, 3 of 3, although only one lesson was
    // run.
    EXPECT_EQ(metadata.find("lesson")->number_text(), "3");
    EXPECT_EQ(metadata.find("of")->number_text(), "3");
    EXPECT_EQ(metadata.find("title")->as_string(), "Aliasing & more");
    // The description joins the trimmed lesson text, the chapters and the course footer with blank
    // lines between them. Both chapters come from the child's chapters file; its report lists only
    // the first. The summary below keeps the text untrimmed.
    EXPECT_EQ(metadata.find("description")->as_string(),
              "About aliasing.\n\nChapters\n0:00 Start\n0:02 Middle\n\nMade for class.");
    EXPECT_EQ(metadata.find("summary")->as_string(), "  About aliasing. ");
    // An explicit null overrides the course's tags; it is not treated as a missing key.
    EXPECT_TRUE(metadata.find("tags")->is_null());
    EXPECT_EQ(metadata.find("duration_seconds")->number_text(), "5.0");
    // Files the child did not make, such as subtitles and narration, are kept as null keys, so the
    // set of keys stays the same.
    EXPECT_EQ(json_write(*metadata.find("files")),
              R"({"video":"second-one.mp4","subtitles_srt":null,"subtitles_vtt":null,"chapters":"second-one.chapters.txt",)"
              R"("narration_script":null,"thumbnail":"second-one.thumbnail.png","contact_sheet":"second-one.contact.png",)"
              R"("script":"second-one.script.json","log":"second-one.log.jsonl"})");
    EXPECT_TRUE(metadata.find("narration")->is_null());
    // The frame count follows from the child's defaults: 5 seconds * 10 frames a second = 50.
    EXPECT_EQ(json_write(*metadata.find("video")), R"({"width":320,"height":180,"fps":10,"frames":50,"digest":"abc"})");
    std::vector<std::string> keys;
    for (const auto &m : metadata.as_object())
        keys.push_back(m.key);
    // Comparing a vector checks the order of the keys as well as their presence, so a new or moved
    // key must be entered here at its place.
    EXPECT_EQ(keys, (std::vector<std::string>{"course", "lesson", "of", "id", "title", "description", "summary", "tags",
                                              "language", "category_id", "privacy", "made_for_kids", "duration_seconds",
                                              "files", "thumbnail_bytes", "chapters", "chapters_youtube_ok",
                                              "chapter_problems", "narration", "audio", "video", "render_seconds",
                                              "made_with"}));

    auto thumbnail = load_image_rgba((out / "second-one/second-one.thumbnail.png").string());
    ASSERT_TRUE(thumbnail.has_value());
    EXPECT_EQ(thumbnail->width, 1280u);
    EXPECT_EQ(thumbnail->height, 720u);
    auto sheet = load_image_rgba((out / "second-one/second-one.contact.png").string());
    ASSERT_TRUE(sheet.has_value());
    // The sheet has 6 columns of 392 pixels and 4 rows of 254, plus a margin of 8: 6 * 392 + 8 =
    // 2360 and 4 * 254 + 8 = 1024.
    EXPECT_EQ(sheet->width, 2360u);
    EXPECT_EQ(sheet->height, 1024u);
    // The frame files are gone once read.
    EXPECT_FALSE(fs::exists(out / "second-one/thumb-frame.png"));
    // The sheet's 24 frames count from 0, so this would be the last of them.
    EXPECT_FALSE(fs::exists(out / "second-one/sheet23.png"));

    const Json course = quvo::json_parse(read(out / "course.json")).value();
    // course.json lists the lessons of this run, not all three of the course.
    ASSERT_EQ(course.find("lessons")->as_array().size(), 1u);
    EXPECT_EQ(course.find("total_seconds")->number_text(), "5.0");
    EXPECT_EQ(json_write(*course.find("lessons")->as_array()[0].find("metadata")),
              R"("second-one/second-one.metadata.json")");
    EXPECT_EQ(lines.find("skipped"), std::string::npos);
    EXPECT_EQ(lines.find("intro"), std::string::npos);
    // Matches the summary as exact text with its newline, so key order and the "5.0" form count
    // too.
    EXPECT_NE(lines.find("{\"done\":true,\"lessons\":1,\"total_seconds\":5.0,\"ok\":true}\n"), std::string::npos);
}

// Lessons shorter than 24 frames, or whose last sheet times fall after the last frame (2 s at 10 frames a
// second ends at 1.9 s, its last time is 1.958 s): every cell of the sheet still shows a frame.
TEST_F(CourseRun, ShortLessonsFillTheirContactSheet) {
    use_child(root_);
    struct Row {
        const char *course;
        const char *slug;
    };
    // The rows give 20, 15 and 3 frames, all fewer than the 24 cells, so frames must repeat. In
    // the slow lesson the last frame is at 2 s, while the last sheet time is 3 * 23.5 / 24 = 2.94
    // s and the thumbnail asks for second 99.
    const Row rows[] = {
        {R"({"defaults":{"record":{"fps":10}},"lessons":[{"id":"Intro","steps":["wait 2000"]}]})", "intro"},
        {R"({"defaults":{"record":{"fps":30}},"lessons":[{"id":"Blink","steps":["wait 500"]}]})", "blink"},
        {R"({"defaults":{"record":{"fps":1}},"lessons":[{"id":"Slow","steps":["wait 3000"],)"
         R"("thumbnail":{"at":99}}]})",
         "slow"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.slug);
        // Opening the stream empties the previous row's course. The output folder is shared too,
        // but different slugs keep the lessons apart.
        std::ofstream(root_ / "course.json") << row.course;
        const fs::path out = root_ / "out";
        testing::internal::CaptureStdout();
        // An empty selection runs every lesson of the course.
        const int code = run_course((root_ / "course.json").string(), out.string(), true, {});
        const std::string lines = testing::internal::GetCapturedStdout();
        ASSERT_EQ(code, 0) << lines;
        const fs::path folder = out / row.slug;
        auto thumbnail = load_image_rgba((folder / (std::string(row.slug) + ".thumbnail.png")).string());
        ASSERT_TRUE(thumbnail.has_value()) << thumbnail.error();
        EXPECT_EQ(thumbnail->width, 1280u);
        auto sheet = load_image_rgba((folder / (std::string(row.slug) + ".contact.png")).string());
        ASSERT_TRUE(sheet.has_value()) << sheet.error();
        // The middle of each cell is a frame of the test picture, never the sheet's dark background.
        for (std::uint32_t i = 0; i < 24; ++i) {
            // Turns the cell number into column i % 6 and row i / 6, then steps past the 8 pixel
            // margin into the picture. Cell 23 gives x = 5 * 392 + 200 = 2160 and y = 3 * 254 + 68
            // = 830, still inside the sheet.
            const std::uint32_t x = (i % 6) * 392 + 8 + 192, y = (i / 6) * 254 + 8 + 60;
            const std::uint8_t *pixel = &sheet->pixels[(std::size_t{y} * sheet->width + x) * 4];
            // Fails only if all three channels match the background, so a dark test colour that
            // shares one or two of them still passes.
            EXPECT_FALSE(pixel[0] == 0x0b && pixel[1] == 0x0b && pixel[2] == 0x10) << "cell " << i;
        }
        // Frames grabbed along the way must not stay beside the lesson's results, even when some
        // sheet times had no frame of their own.
        for (const auto &entry : fs::directory_iterator(folder))
            EXPECT_FALSE(entry.path().filename().string().starts_with("grab")) << entry.path();
    }
}

} // namespace
} // namespace kolvane
