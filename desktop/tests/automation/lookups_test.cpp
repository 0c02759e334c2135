// Names, numbers and words of titles turned into what they name, with the messages for what is not there.
#include "automation/lookups.hpp"

#include "automation/words.hpp"
#include "catalog/page.hpp"

#include "../wait_workers.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace kolvane {
namespace {

// Makes a reference by position as a user would give it, counted from one. Zero can be built too,
// so that the refusal can be tested.
ItemRef number(std::uint64_t n) {
    return ItemRef{ItemRef::Index{n}};
}
// Makes a reference by title. The text is kept as it is, blanks and capitals included, since the
// lookup does the folding and quotes the original in its message.
ItemRef words(std::string text) {
    return ItemRef{ItemRef::Title{std::move(text)}};
}

TEST(NormaliseName, Table) {
    // Blanks at the ends are cut, a tab among them, while a tab inside the name stays. Hyphens and
    // spaces inside both become "_", so one capability can be typed in several ways.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Alias-Frequency", "alias_frequency"},
        {"  ALIAS_FREQUENCY\t", "alias_frequency"},
        {"alias frequency", "alias_frequency"},
        {"a\tb", "a\tb"},       // only U+0020 becomes "_"
        {"ÄRGER-Σ", "ärger_σ"}, // full lower-casing, not ASCII only
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(normalise_name(name), expected) << name;
}

TEST(FindModel, OnlyTheBuiltInPackByIdOrDisplayName) {
    for (std::string_view name :
         {"signal_processing", " SIGNAL-PROCESSING ", "Signal Processing", "signal processing"}) {
        // The id and the display name are both accepted, in any of these spellings, and all lead
        // to the same model.
        auto found = find_model_by_name(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ((*found)->id, "signal_processing");
    }
    // Another model of the index is never opened; the name is quoted as given, blanks included.
    EXPECT_EQ(find_model_by_name(" acoustics").error(), "no model \" acoustics\" in this app");
    EXPECT_EQ(find_model_by_name("Acoustics").error(), "no model \"Acoustics\" in this app");
}

TEST(FindCapability, IdPassThenTitlePass) {
    for (std::string_view name : {"Alias-Frequency", "ALIAS_FREQUENCY", "alias frequency", "alias_frequency",
                                  "alias (APPARENT) frequency after sampling"}) {
        // The first four names fit the id once normalised. The last one does not and is found by
        // the title, again without regard to case.
        auto found = find_capability_by_name("signal_processing", name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(*found, "alias_frequency");
    }
    // The optional form of the same lookup, for callers that do not need a message. Part of a name
    // is not enough: "aliasing" finds nothing.
    EXPECT_EQ(capability_id_if_found("signal_processing", "Alias-Frequency"), "alias_frequency");
    EXPECT_EQ(capability_id_if_found("signal_processing", "aliasing"), std::nullopt);
    EXPECT_EQ(find_capability_by_name("signal_processing", "warp drive").error(),
              "no capability \"warp drive\" in Signal Processing");
    // An unknown model id is refused before any capability is looked for, with a message of its
    // own.
    EXPECT_EQ(find_capability_by_name("no_such_model", "x").error(), "this model has no index");
}

TEST(ResolveByIndexOrTitle, Table) {
    const std::vector<std::string> titles = {"Low pass", "High pass", "Band stop"};
    struct Case {
        ItemRef item;
        std::expected<std::size_t, std::string> expected;
    };
    // Numbers count from one and results from zero, so 2 gives 1. Number 0 must be refused before
    // one is taken off, or the unsigned index would wrap to a huge value. For titles the words may
    // come in any order: "pass" fits two and takes the first, "stop band" finds "Band stop", and a
    // blank text fits the first title.
    const Case cases[] = {
        {number(2), 1},
        {number(1), 0},
        {number(3), 2},
        {number(4), std::unexpected("there is no number 4: 3 on screen")},
        {number(0), std::unexpected("there is no number 0: 3 on screen")},
        {words("HIGH PASS"), 1},
        {words("pass"), 0},
        {words("stop band"), 2},
        {words("pass high"), 1},
        {words("   "), 0},
        {words("notch"), std::unexpected("nothing titled \"notch\" on screen")},
        {words("Notch Filter"), std::unexpected("nothing titled \"Notch Filter\" on screen")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolve_by_index_or_title(c.item, titles), c.expected);
    // A blank text gives the first title, but an empty list has none, so this must be an error and
    // not index 0.
    EXPECT_EQ(resolve_by_index_or_title(words(" "), std::vector<std::string>{}).error(),
              "nothing titled \" \" on screen");
    EXPECT_EQ(resolve_by_index_or_title(number(1), std::vector<std::string>{}).error(),
              "there is no number 1: 0 on screen");
    // An exact match wins over an earlier title that merely holds the words.
    EXPECT_EQ(resolve_by_index_or_title(words("pass"), std::vector<std::string>{"Pass band", "Pass"}), 1u);
    // Letters beyond ASCII are folded too, which differs from the lookup of input symbols further
    // down.
    EXPECT_EQ(resolve_by_index_or_title(words("ΣΤΟΠ"), std::vector<std::string>{"στοπ"}), 0u);
}

TEST(CycleIndex, Table) {
    struct Case {
        CycleWay way;
        std::size_t count, index, expected;
    };
    // Stepping back from 0 gives the last index, count - 1, and must not go below zero in an
    // unsigned type. With a single entry both ways stay at 0. No row has a count of 0: callers
    // need at least one entry.
    const Case cases[] = {
        {CycleWay::Next, 3, 0, 1},     {CycleWay::Next, 3, 2, 0}, {CycleWay::Previous, 3, 0, 2},
        {CycleWay::Previous, 3, 2, 1}, {CycleWay::Next, 1, 0, 0}, {CycleWay::Previous, 1, 0, 0},
        {CycleWay::Next, 2, 7, 0}, // a cursor beyond a list that shrank stays inside it
    };
    for (const Case &c : cases)
        EXPECT_EQ(cycle_index(c.way, c.count, c.index), c.expected);
}

TEST(Messages, Table) {
    // With no results the number given does not matter; the message says to search first instead
    // of naming a range.
    EXPECT_EQ(choose_range_message(0, 1), "there are no search results (search first)");
    EXPECT_EQ(choose_range_message(3, 0), "there are 3 search results, not 0");
    EXPECT_EQ(choose_range_message(3, 9), "there are 3 search results, not 9");
    EXPECT_EQ(closest_error("x"), "closest capabilities: x");
    EXPECT_EQ(other_readings_error("x"), "other readings: x");
    // The control line is trimmed of its blanks and line end before it is paired with the message.
    EXPECT_EQ(failed_control_line("  home \n", "m"), (std::pair<std::string, std::string>{"home", "m"}));
}

std::vector<InputField> fields(std::initializer_list<std::string_view> symbols) {
    // Sets the symbol of each input and leaves the rest at its defaults.
    std::vector<InputField> out;
    for (std::string_view s : symbols)
        out.emplace_back().symbol = std::string(s);
    return out;
}

std::string upper_ascii(std::string_view text) {
    // Changes only the bytes from 'a' to 'z'. The bytes of a multi-byte UTF-8 character lie
    // outside that range, so a symbol such as "Δf" stays valid text, and no locale is involved.
    std::string out(text);
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// What a found input reads as: its symbol, "none", or the refusal.
std::string found_text(const std::expected<InputField *, std::string> &found) {
    // A lookup has three outcomes: an error when several inputs fit, a null pointer when none
    // does, and otherwise the input. The null check must come before the symbol is read.
    if (!found)
        return "refused: " + found.error();
    return *found != nullptr ? (*found)->symbol : "none";
}

// A symbol names one input: the one spelt exactly so comes first; another case is taken only when one
// input has it; otherwise the step is refused naming the inputs. The target of a formula is never set,
// nor is another spelling taken for it.
TEST(InputFinders, ExactCaseFirstThenOneIgnoringCase) {
    const std::string vmax_alike =
        "refused: \"VMAX\" could be any of the inputs Vmax, vmax: write the symbol as shown, capitals and all";
    // `find` is the result over all inputs, `settable` the result when the formula's target may
    // not be set.
    struct Case {
        std::vector<std::string_view> symbols;
        std::optional<std::string> target;
        std::string_view name;
        std::string find, settable;
    };
    // With target Vmax, "vmax" is still settable because it is spelt exactly. "VMAX" is refused
    // and names both, so the target is not left out to make the choice unique. With target f, "F"
    // finds f but is not settable.
    const Case cases[] = {
        {{"D", "d", "er"}, std::nullopt, "d", "d", "d"},
        {{"D", "d", "er"}, std::nullopt, "D", "D", "D"},
        {{"D", "d", "er"}, std::nullopt, "ER", "er", "er"},
        {{"D", "d", "er"}, std::nullopt, "x", "none", "none"},
        {{"Vmax", "vmax", "f"}, std::nullopt, "vmax", "vmax", "vmax"},
        {{"Vmax", "vmax", "f"}, std::nullopt, "Vmax", "Vmax", "Vmax"},
        {{"Vmax", "vmax", "f"}, std::nullopt, "VMAX", vmax_alike, vmax_alike},
        {{"Vmax", "vmax", "f"}, std::nullopt, "F", "f", "f"},
        {{"Vmax", "vmax", "f"}, std::nullopt, "fs", "none", "none"},
        {{"Vmax", "vmax", "f"}, "Vmax", "Vmax", "Vmax", "none"},
        {{"Vmax", "vmax", "f"}, "Vmax", "vmax", "vmax", "vmax"},
        {{"Vmax", "vmax", "f"}, "Vmax", "VMAX", vmax_alike, vmax_alike},
        {{"Vmax", "vmax", "f"}, "f", "F", "f", "none"},
        {{"Vmax", "vmax", "f"}, "f", "f", "f", "none"},
        {{"Δf"}, std::nullopt, "δf", "none", "none"}, // folding is ASCII only
    };
    for (const Case &c : cases) {
        std::vector<InputField> inputs;
        // A fresh list for each row; emplace_back returns the new input, whose symbol is set in
        // place.
        for (std::string_view symbol : c.symbols)
            inputs.emplace_back().symbol = std::string(symbol);
        SCOPED_TRACE(std::string(c.name) + " with target " + c.target.value_or("none"));
        EXPECT_EQ(found_text(find_input(inputs, c.name)), c.find);
        EXPECT_EQ(found_text(find_settable_input(inputs, c.target, c.name)), c.settable);
    }

    const std::vector<std::string> choices = {"Hann", "Hamming"};
    // The choice comes back as the list spells it, not as it was typed, so the stored value is one
    // of the page's own choices.
    EXPECT_EQ(find_choice(choices, "HAMMING"), "Hamming");
    EXPECT_EQ(find_choice(choices, "hanning"), std::nullopt);
}

// On every page of the pack each symbol, as spelt, names its own input, and every other case of it names
// the one input it fits or is refused naming all it fits. The pages whose symbols differ only by case are
// the ones listed, so that a new one is seen.
TEST(InputFinders, EverySymbolOfEveryPage) {
    std::vector<std::string> alike_pages;
    for (const IndexTopic &topic : CATALOG_INDEX().at(0).topics)
        for (const CapTriple &cap : topic.caps) {
            std::optional<CapPage> page = cap_page(cap.id);
            ASSERT_TRUE(page) << cap.id;
            // find_input returns a pointer into the list it is given, so lookup and comparison
            // must use this same list.
            std::vector<InputField> &inputs = page->inputs;
            bool alike = false;
            for (const InputField &input : page->inputs) {
                SCOPED_TRACE(cap.id + " " + input.symbol);
                auto own = find_input(inputs, input.symbol);
                ASSERT_TRUE(own);
                // Compares addresses, not symbols: two inputs with the same symbol would make the
                // second one fail here.
                EXPECT_EQ(*own, &input);
                for (const std::string &spelt : {lower_ascii(input.symbol), upper_ascii(input.symbol)}) {
                    // Counts the fitting inputs without find_input, so that the expected outcome
                    // does not rest on the function under test.
                    std::vector<std::string> fitting;
                    for (const InputField &other : inputs)
                        if (equals_ignoring_ascii_case(other.symbol, spelt))
                            fitting.push_back(other.symbol);
                    alike = alike || fitting.size() > 1;
                    auto found = find_input(inputs, spelt);
                    const auto exact = std::ranges::find(fitting, spelt);
                    // Two ways to succeed: some input is spelt exactly so, or a single one fits.
                    // For D and d, both "D" and "d" are exact and neither is refused.
                    if (exact != fitting.end() || fitting.size() == 1) {
                        ASSERT_TRUE(found) << spelt;
                        EXPECT_EQ((*found)->symbol, exact != fitting.end() ? *exact : fitting.front());
                    } else {
                        ASSERT_FALSE(found) << spelt;
                        // The refusal has to name each candidate. The blank in front keeps a short
                        // symbol from being found in the middle of another word.
                        for (const std::string &symbol : fitting)
                            EXPECT_TRUE(found.error().contains(" " + symbol)) << found.error();
                    }
                }
            }
            if (alike)
                alike_pages.push_back(cap.id);
        }
    // A page that gains symbols differing only by case fails here until it is added to the list on
    // purpose.
    EXPECT_EQ(alike_pages, std::vector<std::string>{"coax_impedance"});
}

TEST(EntryVisible, NeedsTheFlagAndTheWholeTarget) {
    RegionMap map;
    // One entry that is drawn in view and one that is recorded but out of view; the second must
    // not count as visible.
    for (auto [open, visible] : {std::pair{"signal_processing/alias_frequency", true},
                                 std::pair{"signal_processing/period_from_frequency", false}}) {
        VisibleItem &item = map.items.emplace_back();
        item.open = open;
        item.visible = visible;
    }
    EXPECT_TRUE(entry_visible(map, "signal_processing", "alias_frequency"));
    EXPECT_FALSE(entry_visible(map, "signal_processing", "period_from_frequency"));
    // "alias" is the start of a recorded entry, but the whole "model/capability" text has to
    // match.
    EXPECT_FALSE(entry_visible(map, "signal_processing", "alias"));
    EXPECT_FALSE(entry_visible(RegionMap{}, "signal_processing", "alias_frequency"));
}

TEST(RestoreSavedInputs, BackToTheWorkedExample) {
    CapPage page;
    // Each input gets a value and a unit that both differ from the example, so restoring only one
    // of them would show.
    page.inputs = fields({"f", "fs"});
    for (InputField &input : page.inputs) {
        input.example_value = "7";
        input.example_unit = "kHz";
        input.value = "1";
        input.unit = "Hz";
    }
    // The page starts with a target and has no default one, so the restore must clear the target,
    // not merely leave it.
    page.target = "fs";
    page.default_target = std::nullopt;
    restore_saved_inputs(page);
    for (const InputField &input : page.inputs) {
        EXPECT_EQ(input.value, "7");
        EXPECT_EQ(input.unit, "kHz");
    }
    EXPECT_EQ(page.target, std::nullopt);
}

TEST(ReadingOnScreen, OnlyTheBannerOfTheOpenPage) {
    App app;
    Read read;
    read.hit = make_hit("signal_processing", "alias_frequency", "Alias", 1.0f, "");
    read.alternatives.push_back(make_hit("signal_processing", "period_from_frequency", "Period", 0.5f, ""));
    app.reading = read;
    app.reading_key = CapKey{"signal_processing", "alias_frequency"};
    // The reading and its key are set, but without an open page there is no banner to return.
    EXPECT_EQ(reading_on_screen(app), nullptr); // nothing open

    // The page is put together by hand with just its key, so no computation is started and no
    // worker has to be awaited.
    auto cap = std::make_unique<CapView>();
    cap->key = "alias_frequency";
    app.view = ViewCapability{std::move(cap)};
    ASSERT_NE(reading_on_screen(app), nullptr);

    // The reading has two capabilities, its hit and one alternative. With the hit's page open, one
    // is left to offer.
    const std::vector<SearchResult> others = other_inputs(read, "signal_processing", "alias_frequency");
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].key, "period_from_frequency");

    app.reading_key->second = "period_from_frequency"; // the banner belongs to another page
    EXPECT_EQ(reading_on_screen(app), nullptr);
    // Without a key no page owns the banner, even though app.reading still holds the reading.
    app.reading_key.reset();
    EXPECT_EQ(reading_on_screen(app), nullptr);
}

TEST(Details, FileAndRecording) {
    // The byte ff cannot occur in UTF-8, but a file name may hold it. It is written as U+FFFD, the
    // bytes ef bf bd, so that the JSON stays valid text.
    EXPECT_EQ(quvo::json_write(file_detail(std::filesystem::path("a/b\xff.png"))),
              "{\"file\":\"a/b\xef\xbf\xbd.png\"}");
    // The report is placed whole under "recording", with its own members unchanged.
    quvo::Json report = quvo::Json::object();
    report.set("frames", quvo::Json::integer(3));
    EXPECT_EQ(quvo::json_write(recording_detail(report)), "{\"recording\":{\"frames\":3}}");
}

} // namespace
} // namespace kolvane
