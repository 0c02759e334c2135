// The command reader's page services on the built-in pack, with a counting figures entry.
#include "catalog/page_services.hpp"

#include <gtest/gtest.h>

namespace kolvane {
namespace {

// Shows whether a recompute really went to the figures entry; SetUp sets it back to zero for each
// test.
int g_figure_calls = 0;

std::string three_figures(std::string_view) {
    ++g_figure_calls;
    // A title may be a string, missing or a number; the title list makes "First", an empty string
    // and "7" of these, so positions still match the figures.
    return R"([{"title":"First"},{"slug":"no-title"},{"title":7}])";
}

class PageServices : public ::testing::Test {
protected:
    void SetUp() override {
        g_figure_calls = 0;
        previous_ = set_figures_entry(three_figures);
    }
    // Runs after a failed ASSERT as well, so the canned entry never outlives its test.
    void TearDown() override { set_figures_entry(previous_); }

private:
    FiguresEntry previous_ = nullptr;
};

TEST_F(PageServices, OpenAliasFrequency) {
    // Everything an earlier page could leave behind is filled in first, so that a field which
    // opening forgets to reset shows up below.
    intent::ScreenModel m;
    m.answer_message = "old";
    m.answer_values = {{"a", "b", "c", "d"}};
    m.answer_state = "solved";
    m.figure_titles = {"old figure"};
    m.enlarged_figure = 1;
    m.explanation = "old";
    m.banner_shown = true;
    m.find_open = true;
    intent_open_capability(m, "signal_processing", "alias_frequency");
    EXPECT_EQ(m.view, "capability");
    EXPECT_EQ(m.model_id, "signal_processing");
    EXPECT_EQ(m.open_key, "signal_processing/alias_frequency");
    EXPECT_EQ(m.capability_name, "Alias (apparent) frequency after sampling");
    EXPECT_FALSE(m.find_open);
    const std::vector<intent::InputRow> inputs = {
        {"f", "frequency of the sampled sinusoid", "7000", "Hz", "number", {}, true},
        {"fs", "sampling rate", "10000", "Hz", "number", {}, true},
    };
    EXPECT_EQ(m.inputs, inputs);
    EXPECT_TRUE(m.answer_message.empty() && m.answer_values.empty() && m.answer_state.empty());
    EXPECT_TRUE(m.figure_titles.empty());
    EXPECT_FALSE(m.enlarged_figure || m.explanation || m.banner_shown);
    // Opening only marks the page; the computing is left to intent_recompute, which acts on the
    // dirty flag.
    EXPECT_TRUE(m.dirty && m.rects_stale);
}

TEST_F(PageServices, OpenOtherModelOrUnknownCapability) {
    intent::ScreenModel m;
    intent_open_capability(m, "signal_processing", "window_coefficients");
    ASSERT_EQ(m.inputs.size(), 3u);
    EXPECT_FALSE(m.inputs[0].has_unit); // a kind without unit
    EXPECT_EQ(m.inputs[0].unit, "");
    // The key follows the request even when no page is found. The inputs are emptied, but the
    // capability name of the last page found stays.
    intent_open_capability(m, "other_model", "alias_frequency");
    EXPECT_EQ(m.open_key, "other_model/alias_frequency");
    EXPECT_TRUE(m.inputs.empty());
    EXPECT_EQ(m.capability_name, "Coefficients of a window function");
    EXPECT_TRUE(m.dirty);
    intent_open_capability(m, "signal_processing", "no_such_capability");
    EXPECT_EQ(m.capability_name, "Coefficients of a window function");
}

TEST_F(PageServices, RecomputeOncePerOpening) {
    intent::ScreenModel m;
    intent_open_capability(m, "signal_processing", "watts_to_dbm");
    m.inputs.push_back({"stray", "", "1", "", "number", {}, false}); // not on the page: ignored
    intent_recompute(m);
    EXPECT_FALSE(m.dirty);
    // The flag is cleared by the first call, so the second one below returns without asking for
    // figures again.
    EXPECT_EQ(g_figure_calls, 1);
    EXPECT_EQ(m.figure_titles, (std::vector<std::string>{"First", "", "7"}));
    intent_recompute(m);
    EXPECT_EQ(g_figure_calls, 1);

    // An unsolved computation keeps the titles.
    m.dirty = true;
    // Text that is no number keeps the page from being solved, so the figures entry is not
    // reached, yet the flag is cleared all the same.
    m.inputs[0].value = "not a number";
    m.figure_titles = {"kept"};
    intent_recompute(m);
    EXPECT_FALSE(m.dirty);
    EXPECT_EQ(g_figure_calls, 1);
    EXPECT_EQ(m.figure_titles, (std::vector<std::string>{"kept"}));
}

TEST_F(PageServices, RecomputeStopsOnBadKeys) {
    // No key, a key without a slash, a model that is not there and a capability that is not there.
    for (std::optional<std::string> key :
         {std::optional<std::string>(), std::optional<std::string>("no slash"),
          std::optional<std::string>("other/watts_to_dbm"),
          std::optional<std::string>("signal_processing/unknown")}) {
        intent::ScreenModel m;
        m.dirty = true;
        m.open_key = key;
        intent_recompute(m);
        // Cleared on failure too, so a bad key is not tried again until something sets the flag
        // anew.
        EXPECT_FALSE(m.dirty);
    }
    EXPECT_EQ(g_figure_calls, 0);
}

} // namespace
} // namespace kolvane
