// The figures entry and dispatcher: reading requests, reusing the thread's last answer, the pack's
// figures filtered and the engine's numbered, and the reply's exact form.
#include "figures/entry.hpp"
#include "figures/frame.hpp"
#include "figures_stub.hpp"
#include "model/lib.hpp"

#include <quvo/engine.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

namespace quvo {
namespace {

using testing::stub;

// What the stub builder saw of its context.
struct Seen {
    int builds = 0;
    int calls_at_build = -1;
    std::uint64_t cap = 0;
    bool ms_given = false;
    bool clock = false;
    std::uint64_t steps = 0;
    std::size_t inputs = 0;
    NamedInputs given;
};

class Entry : public testing::StubFixture {
protected:
    void SetUp() override {
        StubFixture::SetUp();
        set_pack_model_accessor(&testing::stub_model_accessor);
        stub().builder = [this](const FigureContext &ctx) {
            seen.builds += 1;
            seen.calls_at_build = stub().calls;
            seen.cap = ctx.budget ? ctx.budget->cap : 0;
            seen.ms_given = ctx.budget && ctx.budget->ms_given;
            seen.clock = ctx.budget && ctx.budget->clock;
            seen.steps = ctx.budget ? ctx.budget->steps : 0;
            seen.inputs = ctx.inputs.size();
            seen.given = ctx.inputs;
            return figures_to_return;
        };
        // A new thread-local slot per test: compute something unsolvable first.
        compute_json(std::string_view(R"({"key":"none"})"));
    }
    void TearDown() override {
        set_pack_model_accessor(nullptr);
        StubFixture::TearDown();
    }

    Seen seen;
    std::vector<Figure> figures_to_return{Figure{"s", "k", "t", "<svg/>", "c"}};
};

constexpr std::string_view kRequest =
    R"({"key":"alias_frequency","inputs":{"f":7000,"fs":10000},"clock":false})";

// A computed request is not solved again: the builder runs before any new solve, knowing the steps.
TEST_F(Entry, ReusesTheComputedAnswer) {
    stub().steps = 5000;
    ASSERT_TRUE(compute_json(kRequest).starts_with(R"({"outcome":"SOLVED")"));
    int calls = stub().calls;
    std::string reply = figures_json(kRequest);
    EXPECT_EQ(seen.builds, 1);
    EXPECT_EQ(seen.calls_at_build, calls);
    EXPECT_GE(seen.steps, 5000u);
    // The pack's figure first; the engine's own follow it.
    EXPECT_TRUE(reply.starts_with(R"([{"slug":"s","kind":"k","title":"t","svg":"<svg/>","caption":"c"})"))
        << reply;
}

// The cache key is the written text: another member order or 120.0 for 120 solves once more.
TEST_F(Entry, CacheMisses) {
    struct Row {
        const char *name;
        const char *computed;
        const char *asked;
    };
    const Row rows[] = {
        {"member order", R"({"key":"alias_frequency","inputs":{"f":7000,"fs":10000}})",
         R"({"key":"alias_frequency","inputs":{"fs":10000,"f":7000}})"},
        {"number text", R"({"key":"alias_frequency","inputs":{"f":120,"fs":10000}})",
         R"({"key":"alias_frequency","inputs":{"f":120.0,"fs":10000}})"},
        {"empty slot", R"({"key":"none"})", R"({"key":"alias_frequency","inputs":{"f":1,"fs":4}})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        compute_json(row.computed);
        int calls = stub().calls;
        seen = Seen{};
        figures_json(row.asked);
        EXPECT_EQ(seen.calls_at_build, calls + 1);
    }
}

// A compute that does not solve empties the slot.
TEST_F(Entry, UnsolvedComputeEmptiesTheSlot) {
    compute_json(kRequest);
    compute_json(R"({"key":"alias_frequency","inputs":{"f":7000}})"); // NEEDS_INPUT
    EXPECT_FALSE(last_answer().has_value());
    int calls = stub().calls;
    figures_json(kRequest);
    EXPECT_EQ(seen.calls_at_build, calls + 1);
}

// Budget, time and clock members: only exact forms count, others are absent.
TEST_F(Entry, RequestMembers) {
    struct Row {
        const char *name;
        const char *extra;
        std::uint64_t cap;
        bool ms_given;
        bool clock;
    };
    const Row rows[] = {
        {"nothing", "", 400, false, true},
        {"budget 0", R"(,"budget":0)", 1, false, true},
        {"budget 1000", R"(,"budget":1000)", 400, false, true},
        {"budget 5", R"(,"budget":5)", 5, false, true},
        {"budget 2.5", R"(,"budget":2.5)", 400, false, true},
        {"budget -1", R"(,"budget":-1)", 400, false, true},
        {"budget 4e2", R"(,"budget":4e2)", 400, false, true},
        {"budget as text", R"(,"budget":"5")", 400, false, true},
        {"budget 2^64", R"(,"budget":18446744073709551616)", 400, false, true},
        {"budget 2^64 - 1", R"(,"budget":18446744073709551615)", 400, false, true},
        {"clock off", R"(,"clock":false)", 120, false, false},
        {"clock as text", R"(,"clock":"false")", 400, false, true},
        {"ms 1.125", R"(,"ms":1.125)", 400, true, true},
        {"ms 0", R"(,"ms":0)", 400, false, true},
        {"ms -3", R"(,"ms":-3)", 400, false, true},
        {"ms as text", R"(,"ms":"5")", 400, false, true},
        {"ms 1e400", R"(,"ms":1e400)", 400, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seen = Seen{};
        figures_json(std::string(R"({"key":"alias_frequency","inputs":{"f":7000,"fs":10000})") + row.extra +
                     "}");
        EXPECT_EQ(seen.builds, 1);
        EXPECT_EQ(seen.cap, row.cap);
        EXPECT_EQ(seen.ms_given, row.ms_given);
        EXPECT_EQ(seen.clock, row.clock);
    }
}

// Requests that are no JSON, or have more after it, or name nothing solvable, give no figures.
TEST_F(Entry, EmptyReplies) {
    const char *requests[] = {"",
                              "{",
                              R"({"key":"alias_frequency","inputs":{"f":1,"fs":4}} x)",
                              "[1,2]",
                              "null",
                              R"({"key":"alias_frequency","inputs":{"f":1,"fs":-4}})",
                              R"({"key":"unknown","inputs":{}})"};
    for (const char *r : requests) {
        SCOPED_TRACE(r);
        EXPECT_EQ(figures_json(r), "[]");
    }
    EXPECT_EQ(seen.builds, 0);
}

// Inputs as an object or as pairs; only 64 are read, and then the cached answer is not used.
TEST_F(Entry, Inputs) {
    std::string members;
    for (int i = 0; i < 68; ++i)
        members += R"(,"mode":"m)" + std::to_string(i) + "\"";
    std::string request = R"({"key":"alias_frequency","inputs":{"f":7000,"fs":10000)" + members + "}}";
    ASSERT_TRUE(compute_json(request).starts_with(R"({"outcome":"SOLVED")"));
    int calls = stub().calls;
    figures_json(request);
    EXPECT_EQ(seen.inputs, 64u);
    EXPECT_EQ(seen.calls_at_build, calls + 1); // solved again with the 64 read

    Json pairs = *json_parse(R"([["f",7000],["fs",10000],5,["g"],[1,2]])");
    NamedInputs given = read_request_inputs(&pairs);
    ASSERT_EQ(given.size(), 5u);
    EXPECT_EQ(given[0].first, "f");
    EXPECT_TRUE(given[0].second.is_int());
    EXPECT_EQ(given[2].first, "");
    EXPECT_TRUE(given[2].second.is_json() && given[2].second.json().is_null());
    EXPECT_EQ(given[3].first, "g");
    EXPECT_TRUE(given[3].second.json().is_null());
    EXPECT_EQ(given[4].first, "");
    EXPECT_EQ(given[4].second.int_value(), 2);
    Json text = Json::string("f=1");
    EXPECT_TRUE(read_request_inputs(&text).empty());
    EXPECT_TRUE(read_request_inputs(nullptr).empty());

    seen = Seen{};
    EXPECT_EQ(figures_json(R"({"key":"alias_frequency","inputs":"f=1"})"), "[]"); // no inputs: NEEDS_INPUT
    EXPECT_EQ(seen.builds, 0);
}

// Pack figures: the first four without a non-finite coordinate, in the pack's order.
TEST_F(Entry, PackFiguresFiltered) {
    figures_to_return.clear();
    const char *bodies[] = {"<g/>", R"(<rect x="inf"/>)", "<a/>", "<b/>", "<c/>", "<d/>"};
    for (int i = 0; i < 6; ++i)
        figures_to_return.push_back({"f" + std::to_string(i + 1), "k", "t", bodies[i], "c"});
    figures_to_return.push_back({"nan", "k", "t", R"(<circle cx="NaN"/>)", "c"});
    figures_to_return.push_back({"neg", "k", "t", R"(<circle cx="-inf"/>)", "c"});
    auto reply = json_parse(figures_json(kRequest));
    ASSERT_TRUE(reply.has_value());
    std::vector<std::string> slugs;
    for (const Json &f : reply->as_array())
        if (!f.find("slug")->as_string().contains("-live-"))
            slugs.push_back(f.find("slug")->as_string());
    EXPECT_EQ(slugs, (std::vector<std::string>{"f1", "f3", "f4", "f5"}));
}

// A pack figure drawn with the kit from nested solves arrives whole and renders.
TEST_F(Entry, KitFigureRenders) {
    figures_to_return.clear();
    stub().builder = [](const FigureContext &ctx) {
        std::vector<double> xs = sweep(41, false, 0, 20000);
        auto points = sweep_output(ctx, "f", xs, "f_alias", {});
        double f = answer_value(ctx.answer, "f_alias").value_or(0);
        std::string body = line_plot({PlotSeries{"alias", points}}, "f (Hz)", "f_alias (Hz)", "Folding",
                                     PlotMarker{7000, f}, alias_label(f), false, false);
        return std::vector<Figure>{
            procedure_figure(ctx, "response", "Folding", 340, "The alias folds.", body)};
    };
    auto reply = json_parse(figures_json(kRequest));
    ASSERT_TRUE(reply.has_value());
    ASSERT_GE(reply->as_array().size(), 1u);
    const Json &figure = reply->as_array()[0];
    EXPECT_EQ(figure.find("slug")->as_string(), "alias-frequency-response");
    EXPECT_EQ(figure.find("caption")->as_string(),
              "The alias folds. In SI units: f_alias = 3000 Hz. Your inputs: f = 7000, fs = 10000.");
    auto r = testing::render_svg(figure.find("svg")->as_string());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GT(r.plot_box_ink(), 1000u);
}

// A cached answer that is not SOLVED is not trusted: the dispatcher solves, and draws nothing if that fails.
TEST_F(Entry, CachedAnswerMustBeSolved) {
    Answer needs;
    needs.outcome = "NEEDS_INPUT";
    int calls = stub().calls;
    auto figures = answer_figures(testing::stub_model(), "alias_frequency", alias_inputs(), std::nullopt,
                                  std::nullopt, 0, false, CachedAnswer{needs, 5000}, false);
    ASSERT_GE(figures.size(), 1u);
    EXPECT_EQ(figures[0].slug, "s");
    EXPECT_EQ(seen.calls_at_build, calls + 1);
    EXPECT_EQ(seen.steps, 2000u); // measured by the dispatcher's own solve, not taken from the cache

    seen = Seen{};
    EXPECT_TRUE(answer_figures(testing::stub_model(), "alias_frequency", alias_inputs(1, -1), std::nullopt,
                               std::nullopt, 0, false, CachedAnswer{needs, 5000}, false)
                    .empty());
    EXPECT_EQ(seen.builds, 0);
}

// Engine figures are numbered from 1 whatever the pack drew; a fifth, or a non-finite body, is dropped.
TEST(AddFigure, NumbersAndWraps) {
    std::vector<Figure> engine;
    add_figure(" Your inputs: f = 1.", "alias-frequency", engine, "curve", FigurePiece{"T", "<g/>", "Cap."});
    add_figure(" tail", "alias-frequency", engine, "curve", std::nullopt);
    add_figure(" tail", "alias-frequency", engine, "curve", FigurePiece{"T", R"(<path d="M1,NaN"/>)", "C"});
    add_figure(" tail", "alias-frequency", engine, "curve", FigurePiece{"T", R"(<rect y="inf"/>)", "C"});
    ASSERT_EQ(engine.size(), 1u);
    EXPECT_EQ(engine[0].slug, "alias-frequency-live-1");
    EXPECT_EQ(engine[0].kind, "curve");
    EXPECT_EQ(engine[0].caption, "Cap. Your inputs: f = 1.");
    EXPECT_EQ(engine[0].svg,
              svg_document("quvor-alias-frequency-1", "T", "Cap. Your inputs: f = 1.", "<g/>", 340));
    for (int i = 0; i < 4; ++i)
        add_figure("", "s", engine, "bars", FigurePiece{"T" + std::to_string(i), "<g/>", "C"});
    ASSERT_EQ(engine.size(), 4u);
    EXPECT_EQ(engine[3].slug, "s-live-4");
    EXPECT_EQ(engine[3].title, "T2");
}

Json parse(std::string_view text) {
    return *json_parse(text);
}

// The outputs curves follow: the focus and same-unit companions within a factor 30, or list entries.
TEST(Subject, TrackedOutputs) {
    auto symbols = [](const std::vector<OutputRef> &refs) {
        std::string out;
        for (const OutputRef &r : refs)
            out += r.symbol + (r.entry ? "[" + std::to_string(*r.entry) + "]" : "") + " ";
        return out;
    };
    std::vector<OutputItem> volts = {{"a", "V", "", parse("1")},  {"b", "V", "", parse("40")},
                                     {"c", "V", "", parse("30")}, {"d", "V", "", parse("0.05")},
                                     {"e", "A", "", parse("1")},  {"g", "V", "", parse("2")}};
    EXPECT_EQ(symbols(tracked_outputs(volts, "a")), "a c d ");
    EXPECT_EQ(symbols(tracked_outputs(volts, "zz")), "a c d ");
    EXPECT_EQ(symbols(tracked_outputs(volts, "e")), "e ");
    std::vector<OutputItem> ratio = {{"a", "1", "", parse("1")}, {"b", "1", "", parse("2")}};
    EXPECT_EQ(symbols(tracked_outputs(ratio, "a")), "a ");
    std::vector<OutputItem> lists = {{"w", "", "", parse("[1,2,3,4,5,6,7]")},
                                     {"x", "", "", parse("[1,2,3,4,5]")},
                                     {"p", "", "", parse("[9]")}};
    EXPECT_EQ(symbols(tracked_outputs(lists, "p")), "p[0] ");
    EXPECT_EQ(symbols(tracked_outputs(lists, "q")), "x[0] x[1] x[2] x[3] ");
    EXPECT_EQ(symbols(tracked_outputs({{"t", "", "", parse("\"x\"")}}, "t")), "");
}

// The category output skips waveforms and exact forms; the answer label joins values while it is short.
TEST(Subject, CategoryAndLabel) {
    std::vector<OutputItem> outs = {{"waveform", "", "", parse("\"sine\"")},
                                    {"f_exact", "", "", parse("\"1/3\"")},
                                    {"kind", "", "", parse("\"lowpass\"")}};
    EXPECT_EQ(category_output(outs), "kind");
    EXPECT_EQ(category_output({outs[0], outs[1]}), std::nullopt);

    std::vector<OutputItem> values = {{"f_alias", "Hz", "", parse("3000")},
                                      {"note", "", "", parse("\"folded\"")},
                                      {"ratio", "1", "", parse("0.3")},
                                      {"extra", "", "", parse("12345")}};
    auto tracked = tracked_outputs(values, "f_alias");
    EXPECT_EQ(answer_label(values, "f_alias", tracked), "f_alias = 3000 Hz;  note = folded;  ratio = 0.3");

    // A text primary joins the first numeric output once.
    std::vector<OutputItem> texts = {{"verdict", "", "", parse("\"stable\"")},
                                     {"margin", "dB", "", parse("6")}};
    EXPECT_EQ(answer_label(texts, "verdict", tracked_outputs(texts, "verdict")),
              "verdict = stable;  margin = 6 dB");
    EXPECT_EQ(answer_label({}, "x", {}), "");
}

} // namespace
} // namespace quvo
