// Texts of JSON values as the command reader reads them.
#include "commands/screen_model.hpp"

#include <gtest/gtest.h>

namespace kolvane::intent {
namespace {

// Pins the text made from each kind of JSON value and the state of a fresh ScreenModel.
TEST(JsonValueText, EveryKind) {
    const std::pair<const char *, const char *> cases[] = {
        {"null", ""},     {R"("a \"b\"")", "a \"b\""},  {"1.50", "1.50"},
        {"true", "true"}, {"[1, \"a\"]", R"([1,"a"])"}, {R"({ "k" : [ ] })", R"({"k":[]})"},
        {R"("")", ""},
    };
    for (auto [json, text] : cases) {
        auto v = quvo::json_parse(json);
        ASSERT_TRUE(v) << json;
        // Strings lose their quotes and escapes, "1.50" keeps its written digits, null becomes
        // empty, and arrays and objects lose their spaces.
        EXPECT_EQ(json_value_text(*v), text) << json;
    }
}

TEST(ScreenModelDefaults, EmptyModel) {
    ScreenModel m;
    EXPECT_TRUE(m.dark);
    // Unset optionals test false; an optional holding 0 would fail here.
    EXPECT_FALSE(m.model_id || m.open_key || m.current_figure || m.enlarged_figure || m.explanation);
    EXPECT_FALSE(m.dirty || m.rects_stale || m.banner_shown || m.find_open || m.about_open);
}

} // namespace
} // namespace kolvane::intent
