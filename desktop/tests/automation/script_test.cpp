// Reading a script file: settings in their order, steps with comments, and the first failure.
#include "automation/script.hpp"

#include <quvo/engine.hpp>

#include <gtest/gtest.h>

namespace kolvane {
namespace {

using K = ActionKind;

TEST(ParseScript, Shapes) {
    // A bare list is a whole script: its entries are the steps and no setting is given.
    auto list = parse_script("[]");
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->steps.empty());
    EXPECT_FALSE(list->record.has_value());

    // The brackets bring the text to two bytes over the limit. It would be an empty list
    // otherwise, so the size alone causes the refusal, with the same message the engine gives.
    std::string huge = "[" + std::string(quvo::kMaxRequestBytes, ' ') + "]";
    EXPECT_EQ(parse_script(huge).error(), *quvo::oversized_request_message(huge));

    auto object = parse_script(R"({"steps": []})");
    ASSERT_TRUE(object.has_value());
    EXPECT_TRUE(object->steps.empty());
    EXPECT_EQ(object->narration_settings, NarrationSettings{});

    // Each setting is given once in a valid form. The theme is turned to small letters, and the
    // size is read into two numbers.
    auto full = parse_script(R"({"size": "1280x720", "theme": "DARK", "renderer": "gl", "scale": 1.5,
        "narration": null, "steps": ["home", {"action": "compute", "hold": 2}]})");
    ASSERT_TRUE(full.has_value()) << full.error();
    EXPECT_EQ(full->size, (std::pair<float, float>{1280, 720}));
    EXPECT_EQ(full->theme, "dark");
    EXPECT_EQ(full->renderer, "gl");
    EXPECT_EQ(full->scale, 1.5f);
    // A null narration is kept as a value, so the optional is filled and holds a JSON null; that
    // differs from a script without the key.
    ASSERT_TRUE(full->narration.has_value());
    EXPECT_TRUE(full->narration->is_null());
    ASSERT_EQ(full->steps.size(), 2u);
    // A step written as a string carries no hold time; the object form below passes its "hold" of
    // 2 on to the action.
    EXPECT_EQ(full->steps[0], (Action{K::Home{}, std::nullopt, true}));
    EXPECT_EQ(full->steps[1], (Action{K::Compute{}, 2.0f, true}));

    // Settings of another JSON type are passed over without a message.
    auto loose = parse_script(R"({"size": 1280, "renderer": 3, "theme": true, "steps": []})");
    ASSERT_TRUE(loose.has_value()) << loose.error();
    EXPECT_FALSE(loose->size.has_value());
    EXPECT_FALSE(loose->renderer.has_value());
    EXPECT_FALSE(loose->theme.has_value());
}

TEST(ParseScript, CommentsAndStepNumbers) {
    // Blanks before the "#" still leave a comment, and comments do not become steps: four entries
    // give two.
    auto script = parse_script(R"(["# a", "  # b", "home", {"action": "wait", "ms": 5}])");
    ASSERT_TRUE(script.has_value()) << script.error();
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].kind, ActionKind{K::Home{}});
    EXPECT_EQ(script->steps[1].kind, ActionKind{K::Wait{5}});

    // Messages count the entries as written, comments included, so "fly" is step 4 although it
    // would be only the second action.
    EXPECT_EQ(parse_script(R"(["# a","  # b","home","fly"])").error(),
              "step 4: unknown action \"fly\" (docs/DESKTOP_AUTOMATION.md lists them)");
    // An empty or blank string is a step, not a comment.
    EXPECT_EQ(parse_script(R"(["# a", ""])").error(), "step 2: empty action");
    EXPECT_EQ(parse_script(R"({"steps": ["home", "  "]})").error(), "step 2: empty action");
    // The first failing step ends the reading.
    EXPECT_EQ(parse_script(R"([42, "fly"])").error(),
              "step 1: an action is a string or an object {\"action\": ...}");
}

TEST(ParseScript, Record) {
    struct Row {
        const char *json;
        RecordSettings record;
    };
    // The fields are file, fps, hold, pointer and frames, in that order; what is left out becomes
    // an empty name, 30, 1.2, true and false. A hold is limited to 0 to 600, so -2 gives 0, and
    // 900 as well as the unrepresentable 1e400 give 600. A value of the wrong JSON type is passed
    // over and leaves the default, unlike a wrong fps, which is refused.
    const Row rows[] = {
        {R"("out.mp4")", {"out.mp4", 30, 1.2f, true, false}},
        {R"({"fps": 30})", {"", 30, 1.2f, true, false}},
        {R"({"file": "a.mp4", "fps": 60, "hold": 0.5, "pointer": false, "frames": true})",
         {"a.mp4", 60, 0.5f, false, true}},
        {R"({"hold": 900})", {"", 30, 600.0f, true, false}},
        {R"({"hold": -2})", {"", 30, 0.0f, true, false}},
        {R"({"hold": "2", "pointer": "no", "frames": 1, "file": 3})", {"", 30, 1.2f, true, false}},
        {R"({"hold": 1e400})", {"", 30, 600.0f, true, false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.json);
        auto script = parse_script(std::string(R"({"steps": [], "record": )") + row.json + "}");
        ASSERT_TRUE(script.has_value()) << script.error();
        ASSERT_TRUE(script->record.has_value());
        EXPECT_EQ(*script->record, row.record);
    }
}

TEST(ParseScript, Messages) {
    struct Row {
        const char *text;
        const char *message;
    };
    const char *scale = "\"scale\" is a number from 0.5 to 4 (1.5 draws the interface half as large again)";
    const char *record = "\"record\" is a file name or {\"file\": ..., \"fps\": ...}";
    // Settings are checked in a fixed order and not as written: the bad size is reported although
    // the bad theme stands before it, and a bad record comes before a bad scale. They also come
    // before the steps, so scripts without "steps" still get the message about their size or
    // theme. The theme is quoted in small letters. A frame rate must be written as a whole number,
    // so 30.0 and the string "30" both fail, the string shown with its own quotes.
    const Row rows[] = {
        {"{}", "the script has no \"steps\" list"},
        {R"({"steps": "home"})", "the script has no \"steps\" list"},
        {R"("home")", "a script is a list of actions or an object with \"steps\""},
        {"null", "a script is a list of actions or an object with \"steps\""},
        {R"({"size":"100x100"})", "100x100: the window is between 640x480 and 7680x4320"},
        {R"({"theme":"blue","size":"big"})", "\"big\": write the size as WIDTHxHEIGHT, e.g. 1600x1000"},
        {R"({"theme":"Blue"})", "\"blue\": use dark, light or toggle"},
        {R"({"record": null, "steps": []})", record},
        {R"({"record": 3, "steps": []})", record},
        {R"({"record": {"fps": "30"}, "steps": []})", "\"\"30\"\": frames a second, 1 to 120"},
        {R"({"record": {"fps": 30.0}, "steps": []})", "\"30.0\": frames a second, 1 to 120"},
        {R"({"scale": 0.49, "steps": []})", scale},
        {R"({"scale": 4.01, "steps": []})", scale},
        {R"({"scale": "1", "steps": []})", scale},
        {R"({"scale": 1e400, "steps": []})", scale},
        {R"({"scale": null, "steps": []})", scale},
        {R"({"scale": 9, "steps": ["fly"]})", scale}, // settings before any step
        {R"({"record": true, "scale": 9})", record},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        auto script = parse_script(row.text);
        ASSERT_FALSE(script.has_value());
        EXPECT_EQ(script.error(), row.message);
    }
    // Only the beginning is compared, since the rest depends on the JSON parser's wording.
    auto bad = parse_script("[\"home\",");
    ASSERT_FALSE(bad.has_value());
    EXPECT_TRUE(bad.error().starts_with("the script is not valid JSON: ")) << bad.error();
}

TEST(ParseScript, ScaleBounds) {
    // Both ends of the range are allowed, and a whole number serves as well as a decimal; 0.49 and
    // 4.01 are refused in the messages above.
    for (const char *ok : {"0.5", "4", "1.5", "4.0"}) {
        SCOPED_TRACE(ok);
        auto script = parse_script(std::string(R"({"steps": [], "scale": )") + ok + "}");
        ASSERT_TRUE(script.has_value()) << script.error();
        EXPECT_TRUE(script->scale.has_value());
    }
}

} // namespace
} // namespace kolvane
