// Narration settings: members in order, the speech program and voice checks, and pronunciations.
#include "recording/narration.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kolvane {
namespace {

namespace fs = std::filesystem;

// Bad JSON marks the test as failed but does not stop it: the caller goes on with a default Json
// value.
quvo::Json parse(std::string_view text) {
    auto json = quvo::json_parse(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(quvo::Json());
}

// A private folder and environment for each test: no speech variables, PATH empty unless a test sets it.
class NarrationTest : public ::testing::Test {
protected:
    // The old values are saved before anything is changed, so TearDown can put them back. PATH
    // ends up empty and not unset, because execvp may fall back to a system default path when PATH
    // is missing, and that could find a real piper.
    void SetUp() override {
        for (const char *name : {"PATH", "KOLVANE_PIPER", "KOLVANE_PIPER_VOICE", "KOLVANE_TTS_CACHE"}) {
            const char *value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string. The
            // text is copied because the pointer from getenv need not survive the unsetenv that
            // follows.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("PATH", "", 1);
        // The process id and test name keep parallel test processes out of each other's folders;
        // the removal clears what an earlier run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("kolvane-narration-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Variables that were unset before the test are unset again, not left empty, so later tests in
    // the same process see the original environment.
    void TearDown() override {
        for (const auto &[name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        fs::remove_all(dir_);
    }
    // Returns the full path, for tests that need an absolute name. The parent folders are made on
    // the way, and an existing file is overwritten.
    fs::path write(const std::string &name, std::string_view text, bool executable = false) {
        fs::path path = dir_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        if (executable)
            fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    // A program named piper on a PATH of its own, printing the given help text.
    void stub_piper(std::string_view help) {
        // The help text sits between single quotes in the script, so it must not contain one. The
        // exit status is 1 on purpose for the probe: the printed text has to decide, not the
        // status. A second call replaces the first program.
        write("bin/piper", "#!/bin/sh\necho '" + std::string(help) + "'\nexit 1\n", true);
        ::setenv("PATH", (dir_ / "bin").c_str(), 1);
    }
    // Relative names in the JSON resolve against the test folder. The pointer passed on is never
    // null here, so "null" in the text means a JSON null, not a missing value.
    std::expected<NarrationSettings, std::string> read(std::string_view json) {
        quvo::Json value = parse(json);
        return parse_narration(&value, dir_);
    }

    fs::path dir_;
    // In the order SetUp saved them; nullopt marks a variable that was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

const char *kNoProgram = "no text-to-speech program was found (\"piper\" in the script's narration, "
                         "KOLVANE_PIPER, or piper on the PATH)";
const char *kNoVoice = "no voice is given (\"voice\" in the script's narration, or KOLVANE_PIPER_VOICE)";

// Having no narration value is not an error. The result carries the defaults, and the lack of a
// speech program is reported in `problem`, so the two kinds of trouble stay apart.
TEST_F(NarrationTest, DefaultsWithoutAValue) {
    auto settings = parse_narration(nullptr, dir_);
    ASSERT_TRUE(settings.has_value()) << settings.error();
    EXPECT_EQ(settings->pad, 0.45f);
    EXPECT_EQ(settings->loudness, -16.0f);
    EXPECT_TRUE(settings->pronunciations.empty());
    EXPECT_FALSE(settings->cache.has_value());
    EXPECT_FALSE(settings->command.has_value());
    ASSERT_TRUE(settings->problem.has_value());
    EXPECT_TRUE(settings->problem->starts_with("no text-to-speech program was found"));
    EXPECT_EQ(*settings->problem, kNoProgram);
}

TEST_F(NarrationTest, PadAndLoudness) {
    struct Ok {
        const char *json;
        float pad;
        std::optional<float> loudness;
    };
    // Both ends of each range are allowed: 0 and 5 for the pad, -40 and -5 for the loudness. False
    // and null alike switch the loudness off.
    const Ok ok[] = {
        {R"({"pad": 0})", 0.0f, -16.0f},
        {R"({"pad": 5})", 5.0f, -16.0f},
        {R"({"loudness": false})", 0.45f, std::nullopt},
        {R"({"loudness": null})", 0.45f, std::nullopt},
        {R"({"loudness": -40})", 0.45f, -40.0f},
        {R"({"loudness": -5, "pad": 1.5})", 1.5f, -5.0f},
    };
    for (const Ok &row : ok) {
        // Adds the row's JSON to any failure message. An ASSERT that fails inside the loop ends
        // the whole test, so later rows are then not tried.
        SCOPED_TRACE(row.json);
        auto settings = read(row.json);
        ASSERT_TRUE(settings.has_value()) << settings.error();
        EXPECT_EQ(settings->pad, row.pad);
        EXPECT_EQ(settings->loudness, row.loudness);
    }
    struct Bad {
        const char *json;
        const char *message;
    };
    const char *pad = "\"pad\" is 0 to 5 seconds";
    const char *loudness = "\"loudness\" is -40 to -5 LUFS, or false";
    // Numbers written as text are refused, and null is refused for "pad" although "loudness" takes
    // it. The row with both members wrong expects the pad message, so the pad has to be checked
    // first. A JSON null in place of the whole object is an error, unlike the null pointer in
    // DefaultsWithoutAValue.
    const Bad bad[] = {
        {R"({"pad": 5.5})", pad},
        {R"({"pad": "0.5"})", pad},
        {R"({"pad": -0.1})", pad},
        {R"({"pad": null})", pad},
        {R"({"pad": 1e400})", pad},
        {R"({"loudness": true})", loudness},
        {R"({"loudness": -4})", loudness},
        {R"({"loudness": -41})", loudness},
        {R"({"loudness": "-16"})", loudness},
        {R"({"pad": 9, "loudness": true})", pad},
        {"[]", "\"narration\" is an object: {\"piper\": ..., \"voice\": ..., \"pronunciations\": ...}"},
        {"null", "\"narration\" is an object: {\"piper\": ..., \"voice\": ..., \"pronunciations\": ...}"},
    };
    for (const Bad &row : bad) {
        SCOPED_TRACE(row.json);
        auto settings = read(row.json);
        ASSERT_FALSE(settings.has_value());
        EXPECT_EQ(settings.error(), row.message);
    }
}

TEST_F(NarrationTest, CommandForm) {
    stub_piper("--model"); // must not be looked at
    // A command takes the place of the Piper lookup, so the missing "piper" causes no problem. The
    // number 3 is dropped from the list, and the voice name falls back to the program, "say".
    auto settings = read(R"({"command": ["say", 3, "{wav}"], "piper": "missing"})");
    ASSERT_TRUE(settings.has_value()) << settings.error();
    EXPECT_EQ(settings->command, (std::vector<std::string>{"say", "{wav}"}));
    EXPECT_EQ(settings->voice_name, "say");
    EXPECT_FALSE(settings->problem.has_value());

    // An empty voice name counts as given and is kept, not replaced by "espeak-ng".
    auto named = read(R"({"command": ["espeak-ng", "-w", "{wav}"], "voice_name": ""})");
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->voice_name, "");

    const char *message = "\"command\" is a list: the program and its arguments, with {wav} for the file";
    // With the numbers dropped, [1, 2] has no program left and gets the same message as an empty
    // list.
    EXPECT_EQ(read(R"({"command": [1, 2]})").error(), message);
    EXPECT_EQ(read(R"({"command": []})").error(), message);
}

TEST_F(NarrationTest, ProgramAndVoiceChecks) {
    write("tts/piper", "", true);
    write("voices/en.onnx", "");
    struct Row {
        const char *json;
        std::string problem;
    };
    // The second row lacks both files and expects the program to be named, so the program is
    // checked before the voice. An absolute path appears in the message without the test folder in
    // front.
    const Row rows[] = {
        {R"({"piper": "tts/piper", "voice": "voices/none.onnx"})",
         "the voice " + (dir_ / "voices/none.onnx").string() + " is not there"},
        {R"({"piper": "tts/nothing", "voice": "voices/none.onnx"})",
         "the Piper program " + (dir_ / "tts/nothing").string() + " is not there"},
        {R"({"piper": "tts/piper"})", kNoVoice},
        {R"({"piper": "/nowhere/piper"})", "the Piper program /nowhere/piper is not there"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        auto settings = read(row.json);
        // A missing program or voice still gives usable settings: the text goes into `problem` and
        // the command stays unset.
        ASSERT_TRUE(settings.has_value()) << settings.error();
        EXPECT_EQ(settings->problem, row.problem);
        EXPECT_FALSE(settings->command.has_value());
    }
}

TEST_F(NarrationTest, PiperCommandLine) {
    // Both files are empty, so a program and a voice named by path are accepted for being there,
    // not for what they hold.
    write("tts/piper", "", true);
    write("voices/en_US-amy.onnx", "");
    auto settings = read(R"({"piper": "tts/piper", "voice": "voices/en_US-amy.onnx",
        "length_scale": 1, "noise_scale": 0.667, "noise_w": 0.8, "speaker": "2", "sentence_silence": -0.5})");
    ASSERT_TRUE(settings.has_value()) << settings.error();
    EXPECT_FALSE(settings->problem.has_value());
    // The options come in a fixed order, and numbers are written in short form: 1 stays "1" and
    // not "1.0". The speaker is given as text, not as a number, and is left out, while the
    // negative silence passes through unchanged.
    EXPECT_EQ(settings->command,
              (std::vector<std::string>{(dir_ / "tts/piper").string(), "--model",
                                        (dir_ / "voices/en_US-amy.onnx").string(), "--output_file", "{wav}",
                                        "--quiet", "--length_scale", "1", "--noise_scale", "0.667",
                                        "--noise_w", "0.8", "--sentence_silence", "-0.5"}));
    EXPECT_EQ(settings->voice_name, "en_US-amy");
}

// Environment values are taken as they are; members win over them.
TEST_F(NarrationTest, EnvironmentAndCache) {
    fs::path program = write("env/piper", "", true);
    // The name ends in .onnx.json, and both endings must go for the voice name to come out as "v".
    fs::path voice = write("env/v.onnx.json", "");
    ::setenv("KOLVANE_PIPER", program.c_str(), 1);
    ::setenv("KOLVANE_PIPER_VOICE", voice.c_str(), 1);
    ::setenv("KOLVANE_TTS_CACHE", "relative-cache", 1);
    auto settings = read("{}");
    ASSERT_TRUE(settings.has_value()) << settings.error();
    // A cache folder from the environment stays relative as written; the "cache" member below is
    // joined to the test folder instead.
    EXPECT_EQ(settings->cache, fs::path("relative-cache"));
    ASSERT_TRUE(settings->command.has_value());
    EXPECT_EQ(settings->command->at(0), program.string());
    EXPECT_EQ(settings->voice_name, "v");

    // The voice from the environment exists, yet the one in the member is reported missing: a bad
    // member does not fall back to the environment.
    auto members = read(R"({"cache": "c", "voice_name": "Amy", "voice": "/abs/none.onnx"})");
    ASSERT_TRUE(members.has_value());
    EXPECT_EQ(members->cache, dir_ / "c");
    EXPECT_EQ(members->problem, "the voice /abs/none.onnx is not there");
}

// Only a program whose help names the speech options counts as the speech program.
TEST_F(NarrationTest, SearchPathProbe) {
    write("voices/v.onnx", "");
    stub_piper("usage: piper --model FILE --output_file FILE");
    auto found = read(R"({"voice": "voices/v.onnx"})");
    ASSERT_TRUE(found.has_value()) << found.error();
    // A program found by the search is kept as the bare name "piper", not as a full path, so
    // running it depends on PATH again.
    EXPECT_EQ(found->command, (std::vector<std::string>{"piper", "--model", (dir_ / "voices/v.onnx").string(),
                                                        "--output_file", "{wav}", "--quiet"}));

    auto no_voice = read("{}");
    ASSERT_TRUE(no_voice.has_value());
    EXPECT_EQ(no_voice->problem, kNoVoice);

    // This overwrites the accepted program at the same path. Expecting a different answer means
    // the outcome of the earlier probe must not be remembered between calls.
    stub_piper("Usage: piper [OPTION...] FILE  - an unrelated mouse configuration tool");
    auto unrelated = read(R"({"voice": "voices/v.onnx"})");
    ASSERT_TRUE(unrelated.has_value());
    // A piper with unrelated help gives the same message as no program at all.
    EXPECT_EQ(unrelated->problem, kNoProgram);
    EXPECT_FALSE(unrelated->command.has_value());
}

TEST_F(NarrationTest, PronunciationSources) {
    write("words/list.json", R"({"ADC": "A D C"})");
    write("words/bad.json", "{oops");
    // Text under "pronunciations" names a file, resolved against the test folder like the other
    // paths.
    auto from_file = read(R"({"pronunciations": "words/list.json"})");
    ASSERT_TRUE(from_file.has_value()) << from_file.error();
    EXPECT_EQ(from_file->pronunciations, (Pronunciations{{"ADC", "A D C"}}));

    // The singular "pronunciation" holds the list itself, here as pairs instead of an object.
    auto inline_list = read(R"({"pronunciation": [["AC", "A C"]]})");
    ASSERT_TRUE(inline_list.has_value());
    EXPECT_EQ(inline_list->pronunciations, (Pronunciations{{"AC", "A C"}}));

    // An unreadable file is an error for the whole parse, not a `problem`. Only the start of the
    // message is compared, up to the system's own reason.
    auto missing = read(R"({"pronunciations": "words/none.json"})");
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().starts_with("could not read " + (dir_ / "words/none.json").string() + ": "))
        << missing.error();
    auto folder = read(R"({"pronunciations": "words"})");
    ASSERT_FALSE(folder.has_value());
    EXPECT_EQ(folder.error(), "could not read " + (dir_ / "words").string() + ": Is a directory");
    // A device is never read (it would not end); an absolute name is taken as it is.
    auto device = read(R"({"pronunciations": "/dev/zero"})");
    ASSERT_FALSE(device.has_value());
    EXPECT_EQ(device.error(), "could not read /dev/zero: it is not a regular file");
    auto bad = read(R"({"pronunciations": "words/bad.json"})");
    ASSERT_FALSE(bad.has_value());
    // A file that is read but is not JSON gets its path in front of the message, so the user can
    // tell which file is broken.
    EXPECT_TRUE(bad.error().starts_with((dir_ / "words/bad.json").string() + ": ")) << bad.error();
    // Text under the singular member is not taken as a file name, so it fails as a malformed list.
    EXPECT_EQ(read(R"({"pronunciation": "AC"})").error(),
              "a pronunciation list is an object {\"written\": \"spoken\"}");
}

TEST(ParsePronunciations, CleansAndSorts) {
    // Names starting with an underscore serve as notes and are skipped, as is an empty written
    // form. ADC moves ahead of AC because it is longer.
    auto list = parse_pronunciations(parse(R"({"_note": "x", "AC": "A C", "ADC": "A D C", "": "nothing"})"));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (Pronunciations{{"ADC", "A D C"}, {"AC", "A C"}}));

    // Longer written texts first, counted in characters; equal counts in byte order; repeats kept in order.
    auto sorted =
        parse_pronunciations(parse(R"([["b", "1"], ["é", "2"], ["ab", "3"], ["a", "4"], ["b", "5"]])"));
    ASSERT_TRUE(sorted.has_value());
    // "é" takes two bytes in UTF-8 but counts as one character, so it ranks with "a" and "b",
    // after "ab". Its first byte, 0xC3, is above ASCII, which puts it last. The two "b" entries
    // keep their order, 1 before 5.
    EXPECT_EQ(*sorted, (Pronunciations{{"ab", "3"}, {"a", "4"}, {"b", "1"}, {"b", "5"}, {"é", "2"}}));

    EXPECT_EQ(parse_pronunciations(parse(R"({"AC": 1})")).error(), "\"AC\": the spoken form is text");
    EXPECT_EQ(parse_pronunciations(parse(R"([["AC", "A C", "x"]])")).error(),
              "each entry is [\"written\", \"spoken\"]");
    // A leading underscore does not excuse a malformed pair: the shape is checked even for an
    // entry that would be skipped as a note.
    EXPECT_EQ(parse_pronunciations(parse(R"([["_AC", 1]])")).error(),
              "each entry is [\"written\", \"spoken\"]");
    EXPECT_EQ(parse_pronunciations(parse("\"AC\"")).error(),
              "a pronunciation list is an object {\"written\": \"spoken\"}");
}

TEST(ApplyPronunciations, WordEdges) {
    Pronunciations acronyms{{"ADC", "A D C"}, {"AC", "A C"}};
    Pronunciations units{{"kHz", "kilohertz"}};
    struct Row {
        const Pronunciations *list;
        const char *text;
        const char *spoken;
    };
    // A match needs an edge on both sides: the "s" in "ADCs" blocks it, the slash in "AC/ADC" does
    // not. A digit directly before a unit is allowed and gains a space, so "5kHz" becomes "5
    // kilohertz", but a digit after it blocks, as in "kHz2". Case has to match too.
    const Row rows[] = {
        {&acronyms, "the ADC and AC", "the A D C and A C"},
        {&acronyms, "ADCs", "ADCs"},
        {&acronyms, "AC/ADC", "A C/A D C"},
        {&acronyms, "éAC ACé", "éAC ACé"}, // letters beyond ASCII are word characters
        {&units, "10 kHz.", "10 kilohertz."},
        {&units, "5kHz", "5 kilohertz"},
        {&units, "kHz2", "kHz2"},
        {&units, "MkHz", "MkHz"},
        {&units, "khz", "khz"},
        {&units, "\u0663kHz", "\u0663kHz"}, // an Arabic-Indic digit is not an ASCII digit
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(apply_pronunciations(*row.list, row.text), row.spoken);
    }
    // An empty list leaves the text as it was.
    EXPECT_EQ(apply_pronunciations({}, "ADC"), "ADC");
    // Replaced text is not read again.
    EXPECT_EQ(apply_pronunciations({{"A", "AB"}, {"AB", "x"}}, "A"), "AB");
}

TEST(NarrationPaths, ResolveAndVoiceNames) {
    // A relative name is joined to the folder, an absolute one replaces it, and an empty folder
    // adds nothing. None of these files has to exist.
    EXPECT_EQ(resolve_path("scripts", "voice.onnx"), fs::path("scripts/voice.onnx"));
    EXPECT_EQ(resolve_path("scripts", "/voices/v.onnx"), fs::path("/voices/v.onnx"));
    EXPECT_EQ(resolve_path("", "v.onnx"), fs::path("v.onnx"));

    struct Row {
        const char *path;
        const char *name;
    };
    // More than one ending may go: "x.onnx.onnx.json" comes down to "x". A leading dot belongs to
    // the name, so ".hidden" stays whole, and a trailing slash is ignored. Paths that end in no
    // real name, such as "/" and "a/..", give an empty string.
    const Row rows[] = {
        {"voice.onnx", "voice"},
        {"voice.onnx.json", "voice"},
        {"en.voice", "en"},
        {"a/b/.hidden", ".hidden"},
        {"plain", "plain"},
        {"x.onnx.onnx.json", "x"},
        {"dir/", "dir"},
        {"/", ""},
        {"", ""},
        {"a/..", ""},
        {"v.", "v"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(voice_name_from_path(row.path), row.name);
    }
    // An empty string is a name that was given; a value that is not text counts as none, so the
    // caller can tell the two apart.
    EXPECT_EQ(voice_name_from_json(parse(R"({"voice_name": ""})")), "");
    EXPECT_EQ(voice_name_from_json(parse(R"({"voice_name": 3})")), std::nullopt);
}

} // namespace
} // namespace kolvane
