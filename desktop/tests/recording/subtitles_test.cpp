// Side files of a recording: time texts, cue cutting and wrapping, and the files and report objects written.
#include "recording/subtitles.hpp"

#include "recording_fixture.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

namespace fs = std::filesystem;
using namespace kolvane::testing;

// Milliseconds round half away from zero; hours grow past two digits; clock texts floor.
TEST(TimeTexts, SubtitleTimestampsAndClockTexts) {
    // The same time is written with a comma for SubRip and with a point for WebVTT, so one row
    // checks both separators.
    struct Stamp {
        double seconds;
        const char *srt, *vtt;
    };
    // 3723.4567 s is 1 h, 2 min and 3.4567 s; the 456.7 ms round to 457. Half a millisecond
    // (0.0005 s) goes up to 001, a negative time becomes zero, and 360000 s is 100 hours, which
    // takes a third digit.
    const Stamp stamps[] = {
        {3723.4567, "01:02:03,457", "01:02:03.457"}, {0, "00:00:00,000", "00:00:00.000"},
        {2.5, "00:00:02,500", "00:00:02.500"},       {0.0005, "00:00:00,001", "00:00:00.001"},
        {-3, "00:00:00,000", "00:00:00.000"},        {360000, "100:00:00,000", "100:00:00.000"},
    };
    for (const auto &row : stamps) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(subtitle_timestamp(row.seconds, ","), row.srt);
        EXPECT_EQ(subtitle_timestamp(row.seconds, "."), row.vtt);
    }
    struct Clock {
        double seconds;
        const char *text;
    };
    // 3599.9 s stays at 59:59 because the fraction is dropped, not rounded. The hour appears from
    // 3600 s on, and only then are the minutes padded to two digits: 754.99 s gives 12:34, while
    // 3723 s gives 1:02:03. Negative times show as 0:00.
    const Clock clocks[] = {{0.9, "0:00"},     {5, "0:05"},       {754.99, "12:34"}, {3599.9, "59:59"},
                            {3723, "1:02:03"}, {3725, "1:02:05"}, {-1, "0:00"}};
    for (const auto &row : clocks) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(clock_text(row.seconds), row.text);
    }
}

// A mark splits only at the end of the text or before white space, and stays with its piece.
TEST(SplitClauses, MarksBeforeWhiteSpace) {
    // The marks are code points and are handed in by the caller, so the same splitter serves for
    // sentences and for clauses.
    const std::array<char32_t, 3> sentences{U'.', U'!', U'?'};
    const std::array<char32_t, 3> clauses{U',', U';', U':'};
    struct Row {
        const char *text;
        // This is a reference, so the two arrays above must outlive the rows.
        const std::array<char32_t, 3> &marks;
        std::vector<std::string> pieces;
    };
    // The points in "3.14" and "e.g" have no white space after them and do not split. White space
    // between pieces is dropped, be it two spaces, a tab or a no-break space. A tail without a
    // mark ("e") is still a piece, and blank text gives none.
    const Row rows[] = {
        {"One. Two!  Three?", sentences, {"One.", "Two!", "Three?"}},
        {"Pi is 3.14, e.g fine. Next", sentences, {"Pi is 3.14, e.g fine.", "Next"}},
        {"a,b, c;\td: e", clauses, {"a,b,", "c;", "d:", "e"}},
        {"  ", sentences, {}},
        {"Ends here.\u00a0And here.", sentences, {"Ends here.", "And here."}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(split_clauses(row.text, row.marks), row.pieces);
    }
}

// One break at the space nearest the middle, for cues longer than 42 characters.
TEST(WrapCaptionLines, OneBreakNearTheMiddle) {
    // 21 + 1 + 21 characters make 43, one more than fits on a line; with 20 at the end it is
    // exactly 42.
    const std::string a21(21, 'a'), b21(21, 'b'), c20(20, 'c');
    struct Row {
        const char *name;
        std::string text, wrapped;
    };
    // In the tie row the text has 44 characters with spaces at 21 and 23, both one away from the
    // middle at 22, and the first one wins. In the last row the spaces are at 10 and 14 of 45
    // characters, so the second is nearer. A no-break space is no place to break, even when the
    // line stays too long.
    const Row rows[] = {
        {"42 characters stay", a21 + " " + std::string(20, 'b'), a21 + " " + std::string(20, 'b')},
        {"43 characters wrap", a21 + " " + b21, a21 + "\n" + b21},
        {"no space", std::string(60, 'x'), std::string(60, 'x')},
        {"only a no-break space", a21 + "\u00a0" + b21 + "x", a21 + "\u00a0" + b21 + "x"},
        {"tie goes to the earlier space", a21 + " b " + c20, a21 + "\nb " + c20},
        {"characters, not bytes", std::string(10, 'x') + " " + "\u00e9\u00e9\u00e9 " + std::string(30, 'y'),
         std::string(10, 'x') + " " + "\u00e9\u00e9\u00e9\n" + std::string(30, 'y')},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wrap_caption_lines(row.text), row.wrapped);
    }
}

// Long texts are cut at sentences, then clauses, then words, merged up to 84 characters and timed by length.
TEST(SubtitleCues, CutMergedAndTimedByLength) {
    // Joined by a space the two sentences have 120 characters, above the 84 of one cue, so they
    // are cut between the sentences.
    const std::string s59 = std::string(58, 'a') + ".", s60 = std::string(59, 'b') + ".";
    auto cues = subtitle_cues({{s59 + " " + s60, 0, 10}});
    ASSERT_EQ(cues.size(), 2u);
    // Time is shared out by characters without the joining space: 59 of 59 + 60 = 119 characters
    // get 59/119 of the 10 seconds.
    EXPECT_EQ(cues[0], (SubtitleCue{s59, 0, 59.0 * 10 / 119}));
    EXPECT_DOUBLE_EQ(cues[0].end, 4.957983193277311);
    // The second cue starts at exactly the end of the first and ends at exactly the end of the
    // text, so rounding leaves neither a gap nor an overlap.
    EXPECT_EQ(cues[1], (SubtitleCue{s60, cues[0].end, 10}));

    // Sixteen times five characters is 80 with the last space; "abcde" brings it to 85, one too
    // many. The first cue then holds the 16 words without that last space, which is 79 characters.
    std::string words16;
    for (int i = 0; i < 16; ++i)
        words16 += "abcd ";
    struct Row {
        const char *name;
        std::string text;
        std::vector<std::string> cues;
    };
    // Two sentences of 41 characters and a space make 83 and are merged; a third would make 125.
    // The clauses of 51 characters would make 103 together, so they stay apart. A single word of
    // 90 characters is not cut: it becomes a cue of its own, longer than the limit.
    const Row rows[] = {
        {"84 characters stay one cue", std::string(84, 'x'), {std::string(84, 'x')}},
        {"85 without marks are packed by words", words16 + "abcde", {words16.substr(0, 79), "abcde"}},
        {"white space normalised", "  one \n two\tthree ", {"one two three"}},
        {"short sentences merged",
         std::string(40, 'a') + ". " + std::string(40, 'b') + ". " + std::string(40, 'c') + ".",
         {std::string(40, 'a') + ". " + std::string(40, 'b') + ".", std::string(40, 'c') + "."}},
        {"clauses of a long sentence",
         std::string(50, 'a') + ", " + std::string(50, 'b') + ".",
         {std::string(50, 'a') + ",", std::string(50, 'b') + "."}},
        {"a word longer than a cue", "x " + std::string(90, 'y') + " z", {"x", std::string(90, 'y'), "z"}},
        {"blank", " \n ", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> texts;
        // The text runs from 2 s to 6 s. Starting with 2 here makes the loop check that the first
        // cue begins with the text and that the others follow without a gap.
        double last_end = 2;
        for (const SubtitleCue &cue : subtitle_cues({{row.text, 2, 6}})) {
            texts.push_back(cue.text);
            EXPECT_EQ(cue.start, last_end);
            last_end = cue.end;
        }
        EXPECT_EQ(texts, row.cues);
        // Blank text gives no cue, so last_end is still 2 and there is no end to check.
        if (!texts.empty()) {
            EXPECT_EQ(last_end, 6);
        }
    }
}

// GoogleTest builds a new fixture for each test, so files, recorder state and report entries do
// not carry over from one test to the next.
class WriteCaptionsTest : public ::testing::Test {
protected:
    Recorder recorder = discard_recorder();
    TempFolder temp;
    // This is initialised from temp and must stay declared after it, because members are
    // initialised in the order of their declaration.
    fs::path video = temp.path() / "lesson.mp4";
    quvo::Json report = quvo::Json::object();

    // The side files lie next to the video and share its stem: "srt" is read from lesson.srt.
    std::string side(std::string_view extension) { return read_text(side_file_path(video, extension)); }
};

TEST_F(WriteCaptionsTest, NothingToWrite) {
    // The recorder has no captions, narration or chapters here. That counts as success, with no
    // empty files and no empty report sections.
    ASSERT_TRUE(write_captions(recorder, video, report));
    EXPECT_EQ(quvo::json_write(report), "{}");
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

// Captions become both subtitle files; WebVTT gets &, < and > as entities, SubRip keeps the text.
TEST_F(WriteCaptionsTest, CaptionsBecomeSubtitles) {
    const std::string a21(21, 'a'), b21(21, 'b');
    // Frames turn into seconds at 30 per second: 75 is 2.5 s, 90 is 3 s and 150 is 5 s. The blank
    // caption gives no cue and takes no number. The last text has 43 characters and so gets a line
    // break.
    recorder.captions = {{0, 75, "fs > 2B & R&D <i>"}, {75, 90, ""}, {90, 150, a21 + " " + b21}};
    // An entry that is already in the report has to survive; the subtitles are added after it.
    report.set("frames", quvo::Json::integer(150));
    ASSERT_TRUE(write_captions(recorder, video, report));
    EXPECT_EQ(side("srt"), "1\n00:00:00,000 --> 00:00:02,500\nfs > 2B & R&D <i>\n\n"
                           "2\n00:00:03,000 --> 00:00:05,000\n" +
                               a21 + "\n" + b21 + "\n\n");
    EXPECT_EQ(side("vtt"), "WEBVTT\n\n00:00:00.000 --> 00:00:02.500\nfs &gt; 2B &amp; R&amp;D &lt;i&gt;\n\n"
                           "00:00:03.000 --> 00:00:05.000\n" +
                               a21 + "\n" + b21 + "\n\n");
    std::string folder = temp.path().string();
    EXPECT_EQ(quvo::json_write(report), R"({"frames":150,"subtitles":{"srt":")" + folder +
                                            R"(/lesson.srt","vtt":")" + folder +
                                            R"(/lesson.vtt","cues":2,"from":"captions"}})");
    // Captions alone make no narration script.
    EXPECT_FALSE(fs::exists(side_file_path(video, "narration.txt")));
}

// Narration wins over captions; the script lists every text with its spoken form when it differs.
TEST_F(WriteCaptionsTest, NarrationScriptAndNote) {
    recorder.captions = {{0, 30, "ignored"}};
    recorder.narration.voice_name = "espeak-ng";
    recorder.narration.problem = "no voice is given";
    recorder.narration.pronunciations = {{"kHz", "kilohertz"}};
    // 69 frames are 2.3 s, which the subtitle keeps as 2,300 and the script floors to 0:02. The
    // blank second text is listed in the script but gives no cue, hence two texts and one cue
    // below.
    recorder.narration_texts = {{0, 69, "The alias is at 3 kHz."}, {69, 90, ""}};
    recorder.spoken_clips = {{0, {1, 2}, 22050}};
    // This count, the number of texts and the problem above are put together into the note of the
    // report.
    recorder.unspoken = 1;
    ASSERT_TRUE(write_captions(recorder, video, report));
    EXPECT_EQ(
        side("narration.txt"),
        "[0:00 - 0:02] The alias is at 3 kHz.\n    spoken: The alias is at 3 kilohertz.\n[0:02 - 0:03] \n");
    EXPECT_EQ(side("srt"), "1\n00:00:00,000 --> 00:00:02,300\nThe alias is at 3 kHz.\n\n");
    const quvo::Json *subtitles = report.find("subtitles");
    ASSERT_NE(subtitles, nullptr);
    EXPECT_EQ(subtitles->find("cues")->as_i64(), 1);
    EXPECT_EQ(subtitles->find("from")->as_string(), "narration");
    const quvo::Json *narration = report.find("narration");
    ASSERT_NE(narration, nullptr);
    EXPECT_EQ(
        quvo::json_write(*narration),
        R"({"texts":2,"script":")" + temp.path().string() +
            R"(/lesson.narration.txt","spoken":1,"voice":"espeak-ng","note":"no voice is given: 1 of 2 texts were not spoken (their time is estimated from the words); the subtitles and the narration script are written"})");

    // Without a spoken clip the voice is reported as null, although voice_name is still set.
    recorder.spoken_clips.clear();
    quvo::Json silent = quvo::Json::object();
    ASSERT_TRUE(write_captions(recorder, video, silent));
    EXPECT_TRUE(silent.find("narration")->find("voice")->is_null());
}

// Chapters are listed with their clock times; the platform's rules are checked but never fail the write.
TEST_F(WriteCaptionsTest, ChaptersAndTheirProblems) {
    // The end of the video closes the last chapter: "Rest" runs from frame 1050 to 1800, which is
    // 25 s.
    recorder.video_clock = 1800; // 60 s
    struct Row {
        const char *name;
        std::vector<ChapterMark> marks;
        std::vector<std::string> problems;
    };
    // "Short" lasts from frame 900 to 1050, which is 5 s. The start of the first chapter is judged
    // by its clock text: 27 frames are 0.9 s and floor to 0:00, while 36 frames are 1.2 s and show
    // as 0:01.
    const Row rows[] = {
        {"one short chapter",
         {{0, "Intro"}, {900, "Short"}, {1050, "Rest"}},
         {"\"Short\" is shorter than 10 s"}},
        {"two chapters", {{0, "A"}, {600, "B"}}, {"2 chapters; YouTube shows chapters from three"}},
        {"first at 0.9 s", {{27, "A"}, {600, "B"}, {1200, "C"}}, {}},
        {"first at 1.2 s",
         {{36, "A"}, {600, "B"}, {1200, "C"}},
         {"the first chapter starts at 0:01, not 0:00"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        recorder.chapters = row.marks;
        quvo::Json out = quvo::Json::object();
        ASSERT_TRUE(write_captions(recorder, video, out));
        const quvo::Json *chapters = out.find("chapters");
        ASSERT_NE(chapters, nullptr);
        std::vector<std::string> problems;
        for (const quvo::Json &problem : chapters->find("problems")->as_array())
            problems.push_back(problem.as_string());
        EXPECT_EQ(problems, row.problems);
        // The flag has to agree with the list: it is true exactly when no problem was found.
        EXPECT_EQ(chapters->find("youtube_ok")->as_bool(), row.problems.empty());
    }
    // The loop left the marks of its last row in the recorder, so the first row's marks are set
    // again before the file is read.
    recorder.chapters = {{0, "Intro"}, {900, "Short"}, {1050, "Rest"}};
    quvo::Json out = quvo::Json::object();
    ASSERT_TRUE(write_captions(recorder, video, out));
    EXPECT_EQ(side("chapters.txt"), "0:00 Intro\n0:30 Short\n0:35 Rest\n");
    EXPECT_EQ(
        quvo::json_write(*out.find("chapters")->find("list")),
        R"([{"seconds":0.0,"time":"0:00","title":"Intro"},{"seconds":30.0,"time":"0:30","title":"Short"},)"
        R"({"seconds":35.0,"time":"0:35","title":"Rest"}])");
    // Chapters alone make no subtitle file.
    EXPECT_FALSE(fs::exists(side_file_path(video, "srt")));
}

// A folder that cannot be written: the first file's path in the message and nothing in the report.
TEST_F(WriteCaptionsTest, UnwritableFolder) {
    // Captions and chapters are both set, so several files are due and the message shows which one
    // was tried first.
    recorder.captions = {{0, 30, "text"}};
    recorder.chapters = {{0, "A"}};
    // The folder "missing" is not created, neither here nor by write_captions, so opening a file
    // in it fails.
    fs::path missing = temp.path() / "missing" / "v.mp4";
    auto written = write_captions(recorder, missing, report);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error(), "could not write " + (temp.path() / "missing" / "v.srt").string() +
                                   ": No such file or directory");
    EXPECT_EQ(quvo::json_write(report), "{}");
}

} // namespace
} // namespace kolvane
