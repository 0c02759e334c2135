// The command line: options and flags, the window options, the plan and the headless re-run's arguments.
#include "shell/command_line.hpp"

#include "child.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <fstream>

namespace kolvane {
namespace {

namespace fs = std::filesystem;

// A valued option takes the argument after its first occurrence, whatever it is; the last argument has none.
TEST(CommandLine, OptionValuesAndFlags) {
    Args args{"--open", "--theme", "--theme", "light", "--only", "a", "x", "--only", "b", "--out"};
    EXPECT_EQ(option_value(args, "--open"), "--theme");
    EXPECT_EQ(option_value(args, "--theme"), "--theme");
    EXPECT_EQ(option_value(args, "--out"), std::nullopt);
    EXPECT_EQ(option_value(args, "--size"), std::nullopt);
    EXPECT_EQ(collect_only_ids(args), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(collect_only_ids(Args{"--only"}).empty());
    EXPECT_TRUE(has_plan_flag(Args{"x", "--plan"}));
    EXPECT_FALSE(has_headless_flag(Args{"--Headless", "-headless"}));
    EXPECT_EQ(default_course_out(), "course");
    EXPECT_EQ(default_out_folder(), ".");
    EXPECT_EQ(default_program_path(), "kolvane");
}

TEST(CommandLine, WindowSizes) {
    using Size = std::optional<std::pair<float, float>>;
    struct Row {
        const char *text;
        Size expected;
    };
    const Row rows[] = {
        {"800X600", std::pair{800.0f, 600.0f}},
        {"800 x 600", std::pair{800.0f, 600.0f}},
        {"800.5x600", std::pair{800.5f, 600.0f}},
        {"+1280x\u00a0800 ", std::pair{1280.0f, 800.0f}},
        {"800", std::nullopt},
        {"abc", std::nullopt},
        {"800x", std::nullopt},
        {"800,600", std::nullopt},
        // Sizes no window can take are not sizes; the rest are brought within what a window can be.
        {"0x600", std::nullopt},
        {"-800x600", std::nullopt},
        {"nanx600", std::nullopt},
        {"800xinf", std::nullopt},
        {"1e39x600", std::nullopt},
        {"100x50", std::pair{640.0f, 480.0f}},
        {"20000x9000", std::pair{16384.0f, 9000.0f}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parse_window_size(row.text), row.expected);
    }
}

TEST(CommandLine, ScaleEnlargeAndFramesPerSecond) {
    struct Row {
        const char *text;
        std::optional<float> scale;
        std::uint32_t fps;
        std::optional<std::uint64_t> enlarge; // the figure's index: the option counts from 1
    };
    const Row rows[] = {
        {"0.5", 0.5f, 30, std::nullopt},
        {"4", 4.0f, 4, 3},
        {"4.01", std::nullopt, 30, std::nullopt},
        {"0.49", std::nullopt, 30, std::nullopt},
        {"nan", std::nullopt, 30, std::nullopt},
        {"2 ", std::nullopt, 30, std::nullopt},
        {"+60", std::nullopt, 60, 59},
        {"0", std::nullopt, 30, std::nullopt},
        {"121", std::nullopt, 30, 120},
        {"-5", std::nullopt, 30, std::nullopt},
        {"x", std::nullopt, 30, std::nullopt},
        {"+", std::nullopt, 30, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        Args args{"--scale", row.text, "--fps", row.text};
        auto options = read_launch_options(args);
        ASSERT_TRUE(options.has_value());
        EXPECT_EQ(options->scale, row.scale);
        EXPECT_EQ(parse_record_option(args, "v.mp4").fps, row.fps);
        // A figure number that reads is kept; any other is a usage error that quotes it.
        auto enlarged = read_launch_options(Args{"--enlarge", row.text});
        if (row.enlarge) {
            ASSERT_TRUE(enlarged.has_value());
            EXPECT_EQ(enlarged->enlarge, row.enlarge);
        } else {
            ASSERT_FALSE(enlarged.has_value());
            EXPECT_EQ(enlarged.error().status, 2);
            EXPECT_TRUE(enlarged.error().message.starts_with(
                fmt::format("--enlarge {}: give the number of a figure, from 1\n", row.text)))
                << enlarged.error().message;
            EXPECT_NE(enlarged.error().message.find("usage: "), std::string::npos);
        }
    }
    RecordSettings record = parse_record_option(Args{"--frames"}, "v.mp4");
    EXPECT_EQ(record, (RecordSettings{"v.mp4", 30, 1.2f, true, true}));
}

// Only "--headless" leaves: an option's value stays even when it reads "--headless", and the re-run
// keeps planning instead of opening a window that waits for nobody.
TEST(CommandLine, HeadlessReRunArguments) {
    Args args{"--headless", "--do", "--headless", "--screenshot", "s.png", "--headless"};
    EXPECT_EQ(args_without_headless(args), (Args{"--do", "--headless", "--screenshot", "s.png"}));
    EXPECT_EQ(args_without_headless(Args{"--do", "--headless", "--headless"}), (Args{"--do", "--headless"}));
    EXPECT_EQ(args_without_headless(Args{"--out", "--headless", "--control", "--headless"}),
              (Args{"--out", "--headless", "--control"}));
    // A value is taken after a value: "--only --only" gives the lesson "--only", and the flag after it goes.
    EXPECT_EQ(args_without_headless(Args{"--only", "--only", "--headless"}), (Args{"--only", "--only"}));
    EXPECT_EQ(xvfb_run_command("/bin/kolvane", Args{"--headless", "--screenshot", "s.png"}),
              (Args{"xvfb-run", "-a", "-s", "-screen 0 3840x2160x24 -nolisten tcp", "/bin/kolvane",
                    "--screenshot", "s.png"}));
}

// "--headless" with nothing else to do takes one picture of the window into the output folder.
TEST(CommandLine, HeadlessAloneTakesAPicture) {
    struct Row {
        Args args;
        std::optional<std::string> picture;
    };
    const Row rows[] = {
        {{"--headless"}, "./kolvane.png"},
        {{"--headless", "--out", "shots"}, "shots/kolvane.png"},
        {{"--headless", "--open", "signal_processing/alias_frequency", "--theme", "light"}, "./kolvane.png"},
        {{"--headless", "--ask", "What is the alias of 7 kHz sampled at 10 kHz?"}, "./kolvane.png"},
        {{}, std::nullopt},
        {{"--open", "signal_processing"}, std::nullopt},
        {{"--headless", "--screenshot", "s.png"}, std::nullopt},
        {{"--headless", "--do", "home"}, std::nullopt},
        {{"--headless", "--control"}, std::nullopt},
        {{"--headless", "--script", "tour.json"}, std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(headless_picture(row.args), row.picture) << fmt::format("{}", fmt::join(row.args, " "));
}

// A valued option with nothing after it, or with a flag after it that is not also given as a flag, cannot be
// what the user meant; a flag given besides stands for itself, so the value is taken as written.
TEST(CommandLine, ValuedOptionsNeedAValue) {
    struct Row {
        Args args;
        std::optional<std::string> problem;
    };
    const Row rows[] = {
        {{"--do", "--headless"}, "--do needs a value, not the flag --headless"},
        {{"--script", "--headless"}, "--script needs a value, not the flag --headless"},
        {{"--headless", "--do"}, "--do needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--course", "c.json", "--out"}, "--out needs a value"},
        {{"--out", "o", "--only"}, "--only needs a value"},
        {{"--do", "home", "--screenshot", "--plan"}, "--screenshot needs a value, not the flag --plan"},
        {{"--ask", "-h"}, "--ask needs a value, not the flag -h"},
        {{"--control", "--out", "--control"}, std::nullopt},
        {{"--do", "--headless", "--headless"}, std::nullopt},
        {{"--do", "--control", "--headless"}, "--do needs a value, not the flag --control"},
        // Option names are values like any other text; only the flags are refused.
        {{"--open", "--theme", "--theme", "light"}, std::nullopt},
        {{"--only", "--only", "x"}, std::nullopt},
        {{"--do", "--Headless"}, std::nullopt},
        {{"--do", "-"}, std::nullopt},
        {{}, std::nullopt},
        {{"--headless", "--control", "--plan"}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        EXPECT_EQ(option_value_problem(row.args), row.problem);
    }
}

const PlanScript &script_of(const LaunchOptions &options) {
    const auto *plan = std::get_if<PlanScript>(&options.plan);
    EXPECT_NE(plan, nullptr);
    static const PlanScript none;
    return plan != nullptr ? *plan : none;
}

TEST(CommandLine, PlansFromCommandsAndScreenshots) {
    // --do with a screenshot and a recording: both follow the command.
    auto done = read_launch_options(
        Args{"--do", "open alias", "--screenshot", "s.png", "--record", "v.mp4", "--out", "o"});
    ASSERT_TRUE(done.has_value());
    const PlanScript &plan = script_of(*done);
    EXPECT_EQ(plan.out, "o");
    ASSERT_EQ(plan.script.steps.size(), 2u);
    EXPECT_EQ(plan.script.steps[0], (Action{ActionKind::Intent{"open alias", true}, 0.0f, true}));
    EXPECT_EQ(plan.script.steps[1], (Action{ActionKind::Screenshot{"s.png", std::nullopt}, 0.0f, true}));
    EXPECT_EQ(plan.script.record, (RecordSettings{"v.mp4", 30, 1.2f, true, false}));

    // --plan plans the command and takes neither the screenshot nor the recording.
    auto planned =
        read_launch_options(Args{"--do", "open alias", "--plan", "--screenshot", "s.png", "--record", "v"});
    ASSERT_TRUE(planned.has_value());
    const PlanScript &planning = script_of(*planned);
    ASSERT_EQ(planning.script.steps.size(), 1u);
    EXPECT_EQ(planning.script.steps[0].kind, ActionKind(ActionKind::Intent{"open alias", false}));
    EXPECT_FALSE(planning.script.record.has_value());

    // A screenshot alone is written relative to ".", whatever --out says.
    auto shot = read_launch_options(Args{"--screenshot", "s.png", "--out", "o", "--record", "v.mp4"});
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(script_of(*shot).out, ".");
    EXPECT_FALSE(script_of(*shot).script.record.has_value());

    // Control mode wins over --do; nothing at all is a person's window.
    auto control = read_launch_options(Args{"--do", "x", "--control", "--out", "o"});
    ASSERT_TRUE(control.has_value());
    ASSERT_TRUE(std::holds_alternative<PlanControl>(control->plan));
    EXPECT_EQ(std::get<PlanControl>(control->plan).out, "o");
    auto person = read_launch_options(Args{"--headless", "--open", "signal_processing", "--ask", "q"});
    ASSERT_TRUE(person.has_value());
    EXPECT_FALSE(person->has_plan());
    EXPECT_EQ(person->open, "signal_processing");
    EXPECT_EQ(person->ask, "q");
}

TEST(CommandLine, ScriptFilesAndTheirSettings) {
    testing::TempDir dir;
    auto write = [&](const std::string &name, const std::string &text) {
        std::ofstream(dir.path / name) << text;
        return (dir.path / name).string();
    };
    std::string with_record = write("rec.json", R"({"size": "900x700", "theme": "light", "scale": 2,
        "renderer": "gl", "record": {"file": "own.mp4", "fps": 24, "hold": 2},
        "steps": ["open signal_processing/alias_frequency"]})");

    auto kept = read_launch_options(Args{"--script", with_record, "--record", "cli.mp4", "--control"});
    ASSERT_TRUE(kept.has_value()) << kept.error().message;
    const PlanScript &plan = script_of(*kept);
    ASSERT_TRUE(plan.script.record.has_value());
    EXPECT_EQ(plan.script.record->file, "cli.mp4");
    EXPECT_EQ(plan.script.record->fps, 24u);
    EXPECT_FLOAT_EQ(plan.script.record->hold, 2.0f);
    EXPECT_EQ(plan.folder, dir.path.string());
    EXPECT_EQ(plan.script.narration_settings.cache, fs::path(".") / "tts-cache");
    EXPECT_EQ(kept->size, (std::pair{900.0f, 700.0f}));
    EXPECT_EQ(kept->theme, "light");
    EXPECT_EQ(kept->scale, 2.0f);
    EXPECT_EQ(kept->renderer, "gl");

    auto fps = read_launch_options(Args{"--script", with_record, "--record", "cli.mp4", "--fps", "60",
                                        "--frames", "--size", "1000x800", "--scale", "9", "--theme", "dark"});
    ASSERT_TRUE(fps.has_value());
    EXPECT_EQ(script_of(*fps).script.record->fps, 60u);
    EXPECT_TRUE(script_of(*fps).script.record->frames);
    EXPECT_EQ(fps->size, (std::pair{1000.0f, 800.0f}));
    EXPECT_EQ(fps->scale, 2.0f); // 9 is out of range, so the script's scale stands
    EXPECT_EQ(fps->theme, "dark");

    // Without a record setting of its own, the script takes the command line's recording whole.
    std::string plain = write("plain.json", R"({"steps": ["home"]})");
    auto whole = read_launch_options(Args{"--script", plain, "--record", "cli.mp4", "--out", "o"});
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(script_of(*whole).script.record, (RecordSettings{"cli.mp4", 30, 1.2f, true, false}));
    EXPECT_EQ(script_of(*whole).script.narration_settings.cache, fs::path("o") / "tts-cache");
}

TEST(CommandLine, ScriptErrors) {
    testing::TempDir dir;
    std::string bad = (dir.path / "bad.json").string();
    std::ofstream(bad) << "[1, 2";
    std::string narration = (dir.path / "n.json").string();
    std::ofstream(narration) << R"({"narration": {"loudness": "loud"}, "steps": ["home"]})";
    struct Row {
        std::string path;
        std::string starts;
    };
    const Row rows[] = {
        {"missing.json", "could not read the script missing.json: No such file or directory\n"},
        {bad, bad + ": "},
        {narration, narration + ": narration: "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path);
        auto options = read_launch_options(Args{"--script", row.path});
        ASSERT_FALSE(options.has_value());
        EXPECT_EQ(options.error().status, 2);
        EXPECT_TRUE(options.error().message.starts_with(row.starts)) << options.error().message;
        EXPECT_TRUE(options.error().message.ends_with("\n"));
    }
}

TEST(CommandLine, VersionAndUsage) {
    EXPECT_EQ(version_line(), "KOLVANE Signal Processing 1.5.0 (model signal_processing)\n");
    std::string usage = usage_text();
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 7);
    // Every window option is listed; the figure number of --enlarge counts as the enlarge action does.
    for (const char *option :
         {"--open",    "--theme",  "--scale",   "--ask",      "--size",   "--renderer", "--screenshot",
          "--enlarge", "--script", "--out",     "--headless", "--record", "--fps",      "--frames",
          "--do",      "--plan",   "--control", "--course",   "--only",   "--selftest", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_NE(usage.find("counting from 1"), std::string::npos);
    EXPECT_NE(usage.find("--do \"open the alias frequency and set f to 7 kHz\""), std::string::npos);
    EXPECT_TRUE(usage.starts_with("usage: kolvane-signal-processing [--open <model>/<capability>]"));
    EXPECT_NE(usage.find("\n       kolvane-signal-processing --selftest | --version\n"), std::string::npos);
}

} // namespace
} // namespace kolvane
