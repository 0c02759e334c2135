// The narrate step: the speech cache, the speech program's failures, WAV reading, silence trimming and the
// frames a narration takes in the video.
#include "recording/narrate_step.hpp"

#include "narration_fixture.hpp"
#include "recording/compose.hpp"
#include "recording/steps.hpp"
#include "recording_fixture.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolvane {
namespace {

namespace fs = std::filesystem;
using namespace kolvane::testing;
using namespace std::string_literals;

std::size_t count_lines(const fs::path &path) {
    std::string text = read_text(path);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::vector<fs::path> files_ending(const fs::path &folder, std::string_view ending) {
    std::vector<fs::path> found;
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().string().ends_with(ending))
            found.push_back(entry.path());
    return found;
}

// A speech program stand-in: reads the text, counts its runs and copies a prepared WAV to its argument.
class NarrateTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache_ = temp_.path() / "cache";
        runs_ = temp_.path() / "runs.txt";
        source_ = temp_.path() / "source.wav";
        write_file(source_, wav_file({}, pcm16(burst(2205, 22050, 2205))));
        program_ = temp_.path() / "speak";
        write_file(program_,
                   "#!/bin/sh\ncat >> " + (temp_.path() / "texts.txt").string() + "\necho run >> " +
                       runs_.string() + "\ncp " + source_.string() + " \"$1\"\n",
                   true);
    }
    NarrationSettings settings() const {
        NarrationSettings s;
        s.command = std::vector<std::string>{program_.string(), "{wav}"};
        s.cache = cache_;
        return s;
    }
    // A speech program with this shell body, in place of the copying one.
    NarrationSettings settings_running(std::string_view body) {
        fs::path program = temp_.path() / "other";
        write_file(program, "#!/bin/sh\n" + std::string(body) + "\n", true);
        NarrationSettings s = settings();
        s.command = std::vector<std::string>{program.string(), "{wav}"};
        return s;
    }

    TempFolder temp_;
    fs::path cache_, runs_, source_, program_;
    bool announced_ = false;
};

// A text spoken once is read from the cache afterwards: the program does not run again.
TEST_F(NarrateTest, SecondNarrationStartsNoProgram) {
    Recorder recorder = discard_recorder();
    recorder.narration = settings();
    auto first = narrate_step(&recorder, settings(), announced_, "Hello there", std::nullopt, true);
    ASSERT_TRUE(first.has_value()) << first.error();
    auto second = narrate_step(&recorder, settings(), announced_, "Hello there", std::nullopt, true);
    ASSERT_TRUE(second.has_value()) << second.error();
    EXPECT_EQ(count_lines(runs_), 1u);
    EXPECT_EQ(read_text(temp_.path() / "texts.txt"), "Hello there\n");
    EXPECT_EQ(quvo::json_write(*first), quvo::json_write(*second));
    ASSERT_EQ(recorder.spoken_clips.size(), 2u);
    EXPECT_EQ(recorder.spoken_clips[0].samples, recorder.spoken_clips[1].samples);
    EXPECT_TRUE(fs::exists(cache_ / (speech_cache_name(*settings().command, "Hello there") + ".wav")));
    EXPECT_TRUE(files_ending(cache_, ".part.wav").empty());
}

// The name covers every command word and the pronounced text, but not the folder the cache is in.
TEST(SpeechCacheName, CoversCommandAndSpokenText) {
    const std::vector<std::string> espeak{"espeak-ng", "-w", "{wav}", "--stdin"};
    EXPECT_EQ(speech_cache_name(espeak, "Hello world"), "5ce09d987f1f9694");
    struct Row {
        const char *name;
        std::vector<std::string> command;
        const char *spoken;
    };
    const Row rows[] = {
        {"another spoken form", espeak, "Hello, world"},
        {"another option", {"espeak-ng", "-w", "{wav}", "--stdin", "-s", "150"}, "Hello world"},
        {"another voice path", {"piper", "--model", "a.onnx"}, "Hello world"},
        {"words joined differently", {"espeak-ng", "-w{wav}", "--stdin"}, "Hello world"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(speech_cache_name(row.command, row.spoken), "5ce09d987f1f9694");
    }
}

// A damaged file in the cache is spoken again instead of failing that text for good.
TEST_F(NarrateTest, CorruptCachedFileIsSpokenAgain) {
    fs::path cached = cache_ / (speech_cache_name(*settings().command, "Again") + ".wav");
    write_file(cached, "RIFF....WAVE but cut");
    Recorder recorder = discard_recorder();
    auto result = narrate_step(&recorder, settings(), announced_, "Again", std::nullopt, false);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(count_lines(runs_), 1u);
    EXPECT_EQ(read_text(cached), read_text(source_));
}

// Each way the speech program can fail gives its message, and no part file is left behind.
TEST_F(NarrateTest, SpeechProgramFailures) {
    std::string wav_8bit = wav_file({.bits = 8}, std::string(100, '\x80'));
    write_file(temp_.path() / "8bit.wav", wav_8bit);
    // The data chunk promises 4,000 bytes and holds 200: the writer was stopped on its way.
    write_file(temp_.path() / "cut.wav", wav_file({}, pcm16(burst(0, 100, 0)), 4000));
    struct Row {
        const char *name;
        std::string body;
        std::string message; // {cache} stands for the cache file's path
    };
    const Row rows[] = {
        {"exit 0 without a file", "cat >/dev/null\nprintf '  \\n first line\\r\\nsecond\\n' >&2\nexit 0",
         "the text-to-speech program failed (exit status: 0): first line"},
        {"exit 3", "cat >/dev/null\necho 'bad voice' >&2\nexit 3",
         "the text-to-speech program failed (exit status: 3): bad voice"},
        {"no standard error", "cat >/dev/null\nexit 1",
         "the text-to-speech program failed (exit status: 1): "},
        {"an 8-bit file", "cat >/dev/null\ncp " + (temp_.path() / "8bit.wav").string() + " \"$1\"",
         "{cache}: only 16-bit PCM is read (format 1, 8 bits)"},
        {"a cut clip", "cat >/dev/null\ncp " + (temp_.path() / "cut.wav").string() + " \"$1\"",
         "could not write {cache}: the clip is cut off"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        NarrationSettings s = settings_running(row.body);
        fs::path cached = cache_ / (speech_cache_name(*s.command, row.name) + ".wav");
        std::string message = row.message;
        if (auto at = message.find("{cache}"); at != std::string::npos)
            message.replace(at, 7, cached.string());
        Recorder recorder = discard_recorder();
        auto result = narrate_step(&recorder, s, announced_, row.name, std::nullopt, false);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), message);
        EXPECT_TRUE(files_ending(cache_, ".part.wav").empty());
        if (row.message.starts_with("could not write")) {
            EXPECT_FALSE(fs::exists(cached)); // a cut clip is never cached
        }
        EXPECT_TRUE(recorder.narration_texts.empty());
        EXPECT_EQ(recorder.video_clock, 0u);
    }

    NarrationSettings missing = settings();
    missing.command = std::vector<std::string>{"/no/such/speaker", "{wav}"};
    Recorder recorder = discard_recorder();
    auto result = narrate_step(&recorder, missing, announced_, "text", std::nullopt, false);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(),
              "could not start the text-to-speech program /no/such/speaker: No such file or directory");
}

// A disk that fills while the speech program writes: the program may end well with a cut clip (as espeak-ng
// does), which fails the step with the system's reason and is never kept in the cache; with room again the
// text is spoken whole.
TEST_F(NarrateTest, FullDiskKeepsNoCutClip) {
    SmallDisk disk(temp_.path() / "disk", 16384);
    NarrationSettings s =
        settings_running("cat >/dev/null\ncp " + source_.string() + " \"$1\" 2>/dev/null || true");
    s.cache = disk.path() / "cache";
    const fs::path cached = *s.cache / (speech_cache_name(*s.command, "Hello there") + ".wav");
    Recorder recorder = discard_recorder();
    auto cut = narrate_step(&recorder, s, announced_, "Hello there", std::nullopt, false);
    ASSERT_FALSE(cut.has_value());
    EXPECT_EQ(cut.error(), "could not write " + cached.string() + ": " + disk.reason());
    EXPECT_TRUE(fs::is_empty(*s.cache));
    EXPECT_TRUE(recorder.spoken_clips.empty());

    disk.make_room();
    auto whole = narrate_step(&recorder, s, announced_, "Hello there", std::nullopt, false);
    ASSERT_TRUE(whole.has_value()) << whole.error();
    EXPECT_EQ(read_text(cached), read_text(source_));
    ASSERT_EQ(recorder.spoken_clips.size(), 1u);
    EXPECT_EQ(recorder.spoken_clips[0].samples.size(), 22050u + 2 * 1102u);
}

// Without a recording the step fails, after the speech was made and cached.
TEST_F(NarrateTest, NothingRecordedStillFillsTheCache) {
    auto result = narrate_step(nullptr, settings(), announced_, "Early", std::nullopt, false);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "nothing is being recorded");
    EXPECT_EQ(count_lines(runs_), 1u);
}

// Headers, chunks and sample formats of the WAV reader.
TEST(ReadWav, HeadersChunksAndFormats) {
    const std::string stereo_data = pcm16({3, -4, -3, -4, 32767, 32767, -32768, -32768}) + "\x01\x02\x03";
    std::string no_data = wav_file({}, "");
    no_data.resize(36); // fmt chunk only
    std::string short_fmt = "RIFF\x10\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0"s;
    std::string odd_chunk = "RIFF\0\0\0\0WAVEjunk\x03\0\0\0abc\0"s + wav_file({}, pcm16({7, 8})).substr(12);
    struct Row {
        const char *name;
        std::string bytes;
        std::vector<std::int16_t> samples;
        std::uint32_t rate;
        const char *error;
    };
    const Row rows[] = {
        {"stereo: mean truncated toward zero, half frame ignored",
         wav_file({.channels = 2}, stereo_data),
         {0, -3, 32767, -32768},
         22050,
         nullptr},
        {"extensible format", wav_file({.tag = 65534, .rate = 16000}, pcm16({5})), {5}, 16000, nullptr},
        {"data cut at the end of the file", wav_file({}, pcm16({1, 2}), 1000), {1, 2}, 22050, nullptr},
        {"odd chunk padded", odd_chunk, {7, 8}, 22050, nullptr},
        {"too short", "RIFF", {}, 0, "not a WAV file"},
        {"not RIFF", "RIFX\0\0\0\0WAVEfmt "s, {}, 0, "not a WAV file"},
        {"header only", std::string("RIFF\0\0\0\0WAVE", 12), {}, 0, "no fmt chunk"},
        {"no fmt chunk", std::string("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20), {}, 0, "no fmt chunk"},
        {"fmt cut short", short_fmt, {}, 0, "bad fmt"},
        {"no data chunk", no_data, {}, 0, "no data chunk"},
        {"8-bit", wav_file({.bits = 8}, "\x80\x80"), {}, 0, "only 16-bit PCM is read (format 1, 8 bits)"},
        {"float",
         wav_file({.tag = 3, .bits = 32}, std::string(8, '\0')),
         {},
         0,
         "only 16-bit PCM is read (format 3, 32 bits)"},
        {"no channels",
         wav_file({.channels = 0}, pcm16({1})),
         {},
         0,
         "only 16-bit PCM is read (format 1, 16 bits)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto bytes = bytes_of(row.bytes);
        auto clip = read_wav(bytes);
        if (row.error) {
            ASSERT_FALSE(clip.has_value());
            EXPECT_EQ(clip.error(), row.error);
        } else {
            ASSERT_TRUE(clip.has_value()) << clip.error();
            EXPECT_EQ(clip->samples, row.samples);
            EXPECT_EQ(clip->rate, row.rate);
        }
    }
}

// Silence is trimmed to 50 ms before the first and after the last sample above 180.
TEST(TrimSilence, KeepsFiftyMillisecondsAroundTheSound) {
    std::vector<std::int16_t> sound(30000, 0);
    for (std::size_t i = 10000; i < 20000; ++i)
        sound[i] = (i % 2) ? 181 : -181;
    auto trimmed = trim_silence(sound, 22050);
    EXPECT_EQ(trimmed.size(), 21102u - 8898u); // lead 1,102 samples each side
    EXPECT_EQ(trimmed[1102], sound[10000]);

    std::vector<std::int16_t> quiet(500, 180);
    quiet[7] = -180;
    EXPECT_EQ(trim_silence(quiet, 22050), quiet);
    EXPECT_EQ(trim_silence(burst(3, 2, 3), 20), burst(1, 2, 1)); // lead of one sample
}

// A 2 s clip with a pause of 0.45 s at 30 fps: the narration reaches F+74, its subtitle F+69.
TEST_F(NarrateTest, FramesOfASpokenClip) {
    write_file(source_, wav_file({}, pcm16(burst(0, 44100, 0))));
    Recorder recorder = discard_recorder();
    ASSERT_TRUE(hold_for_ms(recorder, 1000));
    const std::uint64_t f = recorder.video_clock;
    auto result = narrate_step(&recorder, settings(), announced_, "  Two seconds  ", std::nullopt, false);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(quvo::json_write(*result), R"({"seconds":2.45,"spoken":true})");
    EXPECT_EQ(recorder.video_clock, f);
    EXPECT_EQ(recorder.narration_end_frame, f + 74);
    ASSERT_EQ(recorder.narration_texts.size(), 1u);
    EXPECT_EQ(recorder.narration_texts[0].start, f);
    EXPECT_EQ(recorder.narration_texts[0].end, f + 69);
    EXPECT_EQ(recorder.narration_texts[0].text, "Two seconds");
    ASSERT_EQ(recorder.spoken_clips.size(), 1u);
    EXPECT_EQ(recorder.spoken_clips[0].start, f);
    EXPECT_EQ(recorder.spoken_clips[0].samples.size(), 44100u);
    EXPECT_EQ(recorder.spoken_clips[0].rate, 22050u);

    // The next narration waits for this one's pause; blocking plays it out with its pause.
    auto next = narrate_step(&recorder, settings(), announced_, "Two seconds", "On screen", true);
    ASSERT_TRUE(next.has_value()) << next.error();
    EXPECT_EQ(recorder.narration_texts[1].start, f + 74);
    EXPECT_EQ(recorder.video_clock, f + 74 + 74);
    ASSERT_EQ(recorder.captions.size(), 1u);
    EXPECT_EQ(recorder.captions[0].text, "On screen");
    EXPECT_EQ(recorder.captions[0].start, f + 74);
    EXPECT_EQ(recorder.captions[0].end, f + 74 + 74);
}

// Without a speech program the time comes from the words, and standard error hears of it once per runner.
TEST_F(NarrateTest, SilentNarrationIsEstimatedAndAnnouncedOnce) {
    NarrationSettings silent;
    silent.problem = "no voice is given";
    Recorder recorder = discard_recorder();
    ::testing::internal::CaptureStderr();
    auto first = narrate_step(&recorder, silent, announced_, "one two three four five", std::nullopt, false);
    auto second = narrate_step(&recorder, silent, announced_, "six", std::nullopt, false);
    std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(first.has_value()) << first.error();
    ASSERT_TRUE(second.has_value()) << second.error();
    EXPECT_EQ(
        quvo::json_write(*first),
        R"({"seconds":2.45,"spoken":false,"note":"no voice is given: the video stays silent here; the text goes into the subtitles and the narration script"})");
    EXPECT_EQ(second->find("seconds")->number_text(), "1.25"); // 0.8 s at least
    EXPECT_EQ(printed,
              "narration: no voice is given; the video is made silent, with subtitles and a narration "
              "script\n");
    EXPECT_EQ(recorder.unspoken, 2u);
    EXPECT_TRUE(recorder.spoken_clips.empty());
    EXPECT_EQ(recorder.narration_texts.size(), 2u);

    bool fresh_runner = false;
    ::testing::internal::CaptureStderr();
    (void)narrate_step(&recorder, NarrationSettings{}, fresh_runner, "again", std::nullopt, false);
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "narration: no text-to-speech program; the video is made silent, with subtitles and a narration "
        "script\n");
}

// A title with narration lasts as long as the narration and its pause when that is longer.
TEST_F(NarrateTest, TitleLastsAsLongAsItsNarration) {
    write_file(source_, wav_file({}, pcm16(burst(0, 88200, 0)))); // 4 s
    Recorder recorder = discard_recorder(320, 180);
    auto detail = title_step(recorder, false, "Title", "", std::nullopt, std::nullopt,
                             TitleNarration{"Four seconds", settings(), announced_});
    ASSERT_TRUE(detail.has_value()) << detail.error();
    EXPECT_EQ(quvo::json_write(*detail), R"({"seconds":4.45,"spoken":true})");
    EXPECT_EQ(recorder.narration_texts.at(0).start, 0u);
    EXPECT_EQ(recorder.video_clock, frames_for_seconds(30, 4.45f));
}

// The cache of this user: private, and never a folder that someone else made first.
// Part files a killed run left behind go when the cache is next used; a live run's part file, cache files,
// other names and links stay.
TEST(SpeechCache, StalePartFilesRemoved) {
    TempFolder temp;
    const fs::path folder = temp.path();
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        const char *name;
        std::chrono::seconds age;
        bool kept;
    };
    const Case cases[] = {
        {"0123456789abcdef.Ab3xYz.part.wav", std::chrono::hours(1), false},
        {"0123456789abcdef.Qq1234.part.wav", 2 * kSpeechTimeLimit + std::chrono::seconds(5), false},
        {"0123456789abcdef.Zz9876.part.wav", std::chrono::seconds(30), true}, // a run may still write it
        {"0123456789abcdef.wav", std::chrono::hours(1), true},
        {"notes.part.wav", std::chrono::hours(1), true},
        {"0123456789abcdef.Ab3xYz.part.wav.txt", std::chrono::hours(1), true},
    };
    for (const Case &c : cases) {
        std::ofstream(folder / c.name) << "RIFF";
        fs::last_write_time(folder / c.name, now - c.age);
    }
    fs::create_symlink(folder / "0123456789abcdef.wav", folder / "fedcba9876543210.Ln0000.part.wav");
    remove_stale_speech_parts(folder, now);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(folder / c.name), c.kept);
    }
    EXPECT_TRUE(fs::is_symlink(folder / "fedcba9876543210.Ln0000.part.wav"));
}

TEST(DefaultSpeechCache, PrivateFolderOfThisUser) {
    TempFolder temp;
    EnvSetting xdg("XDG_CACHE_HOME", temp.path().string());
    auto folder = default_speech_cache();
    ASSERT_TRUE(folder.has_value()) << folder.error();
    EXPECT_EQ(*folder, temp.path() / "kolvane" / "tts");
    struct stat info {};
    ASSERT_EQ(::stat(folder->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    fs::remove(*folder);
    fs::create_directory(temp.path() / "elsewhere");
    fs::create_directory_symlink(temp.path() / "elsewhere", *folder);
    auto linked = default_speech_cache();
    ASSERT_FALSE(linked.has_value());
    EXPECT_EQ(linked.error(), "could not make " + folder->string() + ": it is not a folder");

    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder of another user needs root to make";
    fs::remove(*folder);
    fs::create_directory(*folder);
    ASSERT_EQ(::chown(folder->c_str(), 65534, 65534), 0);
    auto foreign = default_speech_cache();
    ASSERT_FALSE(foreign.has_value());
    EXPECT_EQ(foreign.error(), "could not make " + folder->string() + ": another user owns it");
}

} // namespace
} // namespace kolvane
