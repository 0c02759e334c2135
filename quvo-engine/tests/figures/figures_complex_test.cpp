// Roots in the complex plane: markers, labels, the unit circle and the paths of a sweep.
#include "figures/complex.hpp"
#include "figures_stub.hpp"
#include "model/engine.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

namespace quvo {
namespace {

// Tests the figure that places complex outputs in the plane, names them in a legend and traces
// them as one input varies. Most tests hand-build the outputs, so only markers, labels and framing
// are at stake. The sweep test solves a scripted quadratic through the engine and lets the figure
// solve it again along the sweep, with the budget's count showing how many evaluations that took.
// Pixel positions are checked as text in the finished SVG.
constexpr std::string_view kPolesDoc = R"doc({
  "kinds": {},
  "relations": [],
  "procedures": [{
    "key": "poles", "name": "Poles", "method": "roots of z^2 - a z + 0.5", "primary": "p1", "native": true,
    "assumptions": [], "structured_example": "solve('poles', a='1')",
    "inputs": [{"symbol": "a", "kind": "number", "meaning": "first coefficient", "type": "number"}],
    "outputs": [{"symbol": "p1", "kind": "number", "meaning": "first pole"},
                {"symbol": "p2", "kind": "number", "meaning": "second pole"},
                {"symbol": "r", "kind": "number", "meaning": "pole radius"}]
  }]
})doc";

Json complex_json(double re, double im) {
    return Json::object({{"re", Json::number(re)}, {"im", Json::number(im)}});
}

// Roots of z^2 - a z + 0.5, complex for |a| < sqrt(2); real roots come back as plain numbers.
ProcedureResult poles_run(std::string_view, const ProcedureInputs &inputs) {
    double a = std::get<double>(inputs.at("a").payload);
    // The discriminant a² - 4 · 0.5. For a = 1 it is -1, which gives the roots 0.5 + 0.5i and 0.5
    // - 0.5i.
    double disc = a * a - 2;
    Json p1, p2;
    if (disc < 0) {
        // p1 always takes the upper root and p2 the lower, so each symbol follows one continuous
        // path as a changes.
        p1 = complex_json(a / 2, std::sqrt(-disc) / 2);
        p2 = complex_json(a / 2, -std::sqrt(-disc) / 2);
    } else {
        p1 = Json::number((a + std::sqrt(disc)) / 2);
        p2 = Json::number((a - std::sqrt(disc)) / 2);
    }
    // The roots multiply to 0.5, so a complex pair lies at radius sqrt(0.5) whatever a is.
    return ProcedureResult::solved({{"p1", p1}, {"p2", p2}, {"r", Json::number(std::sqrt(0.5))}}, 0.0);
}

const PackModel &poles_model() {
    static const PackModel model = [] {
        auto m = load_pack_model(kPolesDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        // Puts the scripted solver behind the loaded model, so that solves of this pack end up in
        // poles_run.
        out.run = poles_run;
        return out;
    }();
    return model;
}

OutputItem root(std::string symbol, Json value, std::string meaning = "") {
    return OutputItem{std::move(symbol), "", std::move(meaning), std::move(value)};
}

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class Complex : public testing::StubFixture {
protected:
    // Each test gets a new fixture and so an unspent budget of 400 evaluations with the clock off.
    // The sweep test relies on that when it checks the count.
    SampleBudget budget = make_sample_budget(poles_model(), "poles", std::nullopt, 400, 0, false, false);
};

TEST_F(Complex, OneRootWithoutSweep) {
    FigureSubject s;
    // The plain number n is no root by itself: the caption leaves it out, and with n alone there
    // is no figure.
    s.outputs = {root("n", Json::number(2)), root("z", complex_json(0.5, -0.25))};
    auto piece = complex_figure(budget, s, {});
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "The roots in the complex plane");
    EXPECT_EQ(piece->caption, "Your inputs give z = 0.5 - 0.25i.");
    EXPECT_EQ(count_of(piece->body, R"(<circle class="quvop-m")"), 1u);
    EXPECT_EQ(count_of(piece->body, "<path class=\"quvop-c"), 0u);
    EXPECT_EQ(count_of(piece->body, "stroke-dasharray"), 0u);

    s.outputs = {root("n", Json::number(2))};
    EXPECT_FALSE(complex_figure(budget, s, {}));
}

TEST_F(Complex, UnitCircleAndMarkerPlaces) {
    FigureSubject s;
    // The meaning of m brings in the unit circle, which the previous test did without.
    s.outputs = {root("z", complex_json(0.5, 0.5)), root("m", Json::number(1), "the pole radius")};
    auto piece = complex_figure(budget, s, {});
    ASSERT_TRUE(piece);
    // The circle spans 2 units, and 0.58 of that span gives a half-height of 1.16. The frame is
    // 234 high, so one unit is 117 / 1.16 = 100.9 pixels and 0.5 + 0.5i lies 50.4 right of and
    // above the centre (300, 161).
    EXPECT_NE(piece->body.find(
                  R"(<circle class="quvop-c4" stroke-dasharray="5 4" cx="300.0" cy="161.0" r="100.9"/>)"),
              std::string::npos);
    EXPECT_NE(piece->body.find(R"(<circle class="quvop-m" cx="350.4" cy="110.6" r="6"/>)"), std::string::npos);
    // The root is named in the legend, beside a key of its trace's colour.
    EXPECT_NE(piece->body.find(R"(<rect class="quvop-b" )"), std::string::npos);
    EXPECT_NE(piece->body.find(">z = 0.5 + 0.5i</text>"), std::string::npos);
    EXPECT_TRUE(piece->caption.ends_with(" Dashed: the unit circle."));
}

TEST_F(Complex, RootsWithoutBasePointAndAtMostFour) {
    FigureSubject s;
    // An object with re and im whose im is a text: it looks like a root but gives no point to
    // draw.
    Json odd = Json::object({{"re", Json::number(1)}, {"im", Json::string("?")}});
    s.outputs = {root("a", odd), root("b", complex_json(3, 0)), root("c", complex_json(1, 1)),
                 root("d", complex_json(2, 2)), root("e", complex_json(4, 4))};
    auto piece = complex_figure(budget, s, {});
    ASSERT_TRUE(piece);
    // The value a still uses up one of the four places, so e is left out and only three markers
    // are drawn.
    EXPECT_EQ(piece->caption, "Your inputs give b = 3, c = 1 + 1i, d = 2 + 2i.");
    EXPECT_EQ(count_of(piece->body, R"(<circle class="quvop-m")"), 3u);
    // Each root is keyed in its trace's colour (b the second root, d the fourth), not written over the
    // others beside the markers.
    auto key_of = [&](std::string_view label) {
        std::size_t at = piece->body.find(label);
        EXPECT_NE(at, std::string::npos) << label;
        // Steps back from the label to the nearest rectangle before it, its key. The 13 is the
        // length of the searched text, so the result is the class name up to its closing quote.
        std::size_t rect = piece->body.rfind("<rect class=\"", at);
        return piece->body.substr(rect + 13, piece->body.find('"', rect + 13) - rect - 13);
    };
    EXPECT_EQ(key_of(">b = 3<"), "quvop-b2");
    EXPECT_EQ(key_of(">d = 2 + 2i<"), "quvop-b4");
}

TEST_F(Complex, PlaneFramesTheOrigin) {
    // A single point far from the origin, with no paths and no unit circle, so the origin can only
    // be in view because the framing adds it.
    std::string body = complex_plane_plot({}, {{"z", 5, 5}}, false, "");
    // Span 5, half-height 2.9: y over [-0.4, 5.4], x over about [-2.5564, 7.5564].
    const double px = 96 + 408 * (5 - (2.5 - 2.9 * 408 / 234)) / (2 * 2.9 * 408 / 234);
    const double py = 278 - 234 * (5 + 0.4) / 5.8;
    EXPECT_NE(body.find(fmt::format(R"(cx="{}" cy="{}")", coord_text(px), coord_text(py))), std::string::npos)
        << body;
}

TEST_F(Complex, SweepTracesEachRoot) {
    NamedInputs inputs = {{"a", InputValue::from_float(1)}};
    // The answer supplies the markers and the caption's values; the lines need solves of their
    // own.
    Answer answer = solve(poles_model(), "poles", inputs, std::nullopt);
    ASSERT_EQ(answer.outcome, "SOLVED");
    FigureSubject s;
    s.outputs = answer_outputs(poles_model(), "poles", answer);
    s.request_inputs = inputs;
    SweepCandidate c;
    c.symbol = "a";
    // The sweep is centred on the entered value, here running 0.75 to either side of 1. Above
    // sqrt(2) the solver returns plain numbers, so the sweep meets both forms of answer.
    c.value = 1;
    auto piece = complex_figure(budget, s, {c});
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->title, "The roots in the complex plane as a varies");
    EXPECT_EQ(piece->caption,
              "Your inputs give p1 = 0.5 + 0.5i, p2 = 0.5 - 0.5i. The lines trace each root as a "
              "runs from 0.25 to 1.75 (the other inputs as entered). Dashed: the unit circle.");
    // 31 sweep values, the user's among them: every one evaluated, both roots drawn.
    EXPECT_EQ(budget.made, 31u);
    // The closing quote after the class keeps quvop-c2 from matching, so each trace is counted
    // apart. The later search for no paths leaves the quote out to match them all.
    EXPECT_EQ(count_of(piece->body, R"(<path class="quvop-c" d=")"), 1u);
    EXPECT_EQ(count_of(piece->body, R"(<path class="quvop-c2" d=")"), 1u);

    // A budget that refuses at once still names the swept input, and draws no path.
    SampleBudget spent = make_sample_budget(poles_model(), "poles", std::nullopt, 1, 0, false, false);
    // One evaluation made against a cap of one, so the next is refused by count.
    spent.made = 1;
    auto refused = complex_figure(spent, s, {c});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->title, "The roots in the complex plane as a varies");
    EXPECT_EQ(count_of(refused->body, "<path class=\"quvop-c"), 0u);
    // A refused evaluation is not counted, so the number stays where it was.
    EXPECT_EQ(spent.made, 1u);
}

} // namespace
} // namespace quvo
