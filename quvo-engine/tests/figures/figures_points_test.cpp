// Points in the plane through the figures entry of a small pack: a table of points with labels,
// squares, stars and a separating line, and the answer's vectors drawn from the origin.
#include "figures/points.hpp"
#include "figures_stub.hpp"

#include <quvo/engine.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvo {
namespace {

// The units matter to the tests: u and the outputs v1 to v6 are lengths and can share one plane,
// while t is a time and cannot. In classify, w, b and p are optional, so a request can leave out
// the line or the star.
constexpr std::string_view kPointsDoc = R"doc({
  "kinds": {"length": {"unit": "m", "dim": ["0", "1"]}, "time": {"unit": "s", "dim": ["0", "0", "1"]}},
  "relations": [],
  "procedures": [{
    "key": "classify", "name": "Classify", "method": "scripted", "primary": "count", "native": true,
    "assumptions": [], "structured_example": "solve('classify', X='0 0; 1 1; 2 2')",
    "inputs": [{"symbol": "X", "kind": "number", "meaning": "points", "type": "matrix"},
               {"symbol": "w", "kind": "number", "meaning": "weights", "type": "vector", "required": false},
               {"symbol": "b", "kind": "number", "meaning": "offset", "type": "number", "required": false},
               {"symbol": "p", "kind": "number", "meaning": "probe point", "type": "vector", "required": false}],
    "outputs": [{"symbol": "count", "kind": "number", "meaning": "count"},
                {"symbol": "label", "kind": "number", "meaning": "labels"}]
  }, {
    "key": "moves", "name": "Moves", "method": "scripted", "primary": "d", "native": true,
    "assumptions": [], "structured_example": "solve('moves', u='1, 2')",
    "inputs": [{"symbol": "u", "kind": "length", "meaning": "start", "type": "vector"},
               {"symbol": "t", "kind": "time", "meaning": "times", "type": "vector", "required": false}],
    "outputs": [{"symbol": "d", "kind": "length", "meaning": "distance"},
                {"symbol": "v1", "kind": "length", "meaning": "first"},
                {"symbol": "v2", "kind": "length", "meaning": "second"},
                {"symbol": "v3", "kind": "length", "meaning": "third"},
                {"symbol": "v4", "kind": "length", "meaning": "fourth"},
                {"symbol": "v5", "kind": "length", "meaning": "fifth"},
                {"symbol": "v6", "kind": "length", "meaning": "sixth"}]
  }]
})doc";

// A list of two numbers, the form in which the moves procedure returns a plane vector.
Json pair(double x, double y) {
    return Json::array({Json::number(x), Json::number(y)});
}

// Stands in for the solver of both procedures; a key other than "classify" is answered as moves.
ProcedureResult points_run(std::string_view key, const ProcedureInputs &inputs) {
    if (key == "classify") {
        const auto &rows = std::get<std::vector<std::vector<double>>>(inputs.at("X").payload);
        Json::Array labels;
        // One label per row, in the order a to e and then again from a. Four rows thus give four
        // different labels and five rows give five, which is how the tests choose the number of
        // colours through the size of X.
        for (std::size_t i = 0; i < rows.size(); ++i)
            labels.push_back(Json::string(std::string(1, static_cast<char>('a' + i % 5))));
        return ProcedureResult::solved({{"count", Json::number(static_cast<double>(rows.size()))},
                                        {"label", Json::array(std::move(labels))}},
                                       0.0);
    }
    // The first entry of u is read below without a check, so a request for moves must give at
    // least one number; "3, 4" yields d = 3.
    const auto &u = std::get<std::vector<double>>(inputs.at("u").payload);
    // v2 is zero on purpose of the caption's separate list, and v6 is the vector left over once
    // the input u and four answers have been drawn.
    return ProcedureResult::solved({{"d", Json::number(u[0])},
                                    {"v1", pair(1, 1)},
                                    {"v2", pair(0, 0)},
                                    {"v3", pair(2, 1)},
                                    {"v4", pair(1, 3)},
                                    {"v5", pair(-1, 2)},
                                    {"v6", pair(4, 4)}},
                                   0.0);
}

const PackModel &points_model() {
    // Runs once, on the first call; later calls return the same model. The run function is added
    // here because the document only declares the procedures.
    static const PackModel model = [] {
        auto m = load_pack_model(kPointsDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = points_run;
        return out;
    }();
    return model;
}

struct Drawn {
    std::string title;
    std::string svg;
    std::string caption;
};

class Points : public testing::StubFixture {
protected:
    // The base set-up comes first so that the accessor for this pack is the last one set.
    void SetUp() override {
        StubFixture::SetUp();
        set_pack_model_accessor(&points_model);
    }
    void TearDown() override {
        set_pack_model_accessor(nullptr);
        StubFixture::TearDown();
    }

    // Returns the first figure of kind "points", or none if the reply has no such figure. The
    // inputs are raw JSON placed straight into the request, so they must form a complete object.
    static std::optional<Drawn> points(const std::string &key, const std::string &inputs) {
        auto reply =
            json_parse(figures_json(R"({"key":")" + key + R"(","inputs":)" + inputs + R"(,"clock":false})"));
        // Recorded without stopping, since this function returns a value; a bad reply therefore
        // fails the test even where the caller expects no figure.
        EXPECT_TRUE(reply && reply->is_array());
        if (!reply || !reply->is_array())
            return std::nullopt;
        for (const Json &f : reply->as_array()) {
            if (f.find("kind")->as_string() != "points")
                continue;
            Drawn d{f.find("title")->as_string(), f.find("svg")->as_string(), f.find("caption")->as_string()};
            // The SVG is rendered as well as searched, so the text checks are never the only proof
            // that a figure can be drawn.
            auto r = testing::render_svg(d.svg);
            EXPECT_TRUE(r.ok) << r.error;
            return d;
        }
        return std::nullopt;
    }
};

TEST_F(Points, TableWithLabelsStarAndLine) {
    auto d = points("classify", R"({"X":"0 0; 1 1; 2 2; 3 1","w":"0, 2","b":-4,"p":"1, 2"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "The points of X in the plane");
    EXPECT_EQ(
        d->caption.rfind("The 4 rows of X as points (first column across, second up), coloured by label. "
                         "Star: p = (1, 2). Line: where w.x + b = 0.",
                         0),
        0u)
        << d->caption;
    // w = (0, 2), b = -4: the horizontal line y = 2, drawn at one height across the box.
    const std::size_t at = d->svg.find("stroke-dasharray=\"6 4\"");
    // Needed before the cut below, because substr throws when its start is npos.
    ASSERT_NE(at, std::string::npos);
    // The cut runs from the dash attribute to the end of the tag, so it finds the end points only
    // if they are written after that attribute.
    const std::string line = d->svg.substr(at, d->svg.find("/>", at) - at);
    // The prefix y1=" is four characters long, so the value starts at + 4 and runs to the next
    // quote. The two heights are compared as printed text.
    const std::size_t y1 = line.find("y1=\""), y2 = line.find("y2=\"");
    EXPECT_EQ(line.substr(y1 + 4, line.find('"', y1 + 4) - y1 - 4),
              line.substr(y2 + 4, line.find('"', y2 + 4) - y2 - 4));
    // Four labels get a legend.
    EXPECT_NE(d->svg.find(">label d<"), std::string::npos);

    // w = (3, 0), b = -6: the vertical line x = 2.
    d = points("classify", R"({"X":"0 0; 1 1; 2 2","w":"3, 0","b":-6})");
    // Here 3x - 6 = 0 gives x = 2. The second weight is zero, so the line cannot be solved for y
    // and has to be handled as a vertical one.
    ASSERT_TRUE(d);
    const std::size_t v = d->svg.find("stroke-dasharray=\"6 4\"");
    ASSERT_NE(v, std::string::npos);
    const std::string vline = d->svg.substr(v, d->svg.find("/>", v) - v);
    const std::size_t x1 = vline.find("x1=\""), x2 = vline.find("x2=\"");
    EXPECT_EQ(vline.substr(x1 + 4, vline.find('"', x1 + 4) - x1 - 4),
              vline.substr(x2 + 4, vline.find('"', x2 + 4) - x2 - 4));

    // w = (0, 0): no line, and the caption claims none.
    d = points("classify", R"({"X":"0 0; 1 1; 2 2","w":"0, 0","b":-6})");
    ASSERT_TRUE(d);
    // Any dash pattern is searched for, not just the one of the line, so no dashed stroke may
    // appear at all.
    EXPECT_EQ(d->svg.find("stroke-dasharray"), std::string::npos);
    EXPECT_EQ(d->caption.find("Line:"), std::string::npos);
}

TEST_F(Points, FiveLabelsReuseTheFirstColourWithoutALegend) {
    auto d = points("classify", R"({"X":"0 0; 1 1; 2 2; 3 3; 4 4"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->svg.find(">label a<"), std::string::npos);
    // The closing quote in the searched text matters: it keeps out classes with a digit after
    // quvop-d, so only points in the first colour are counted.
    std::size_t dots = 0;
    for (std::size_t at = d->svg.find("<circle class=\"quvop-d\""); at != std::string::npos;
         at = d->svg.find("<circle class=\"quvop-d\"", at + 1))
        ++dots;
    EXPECT_EQ(dots, 2u); // "a" and the fifth label "e"
}

TEST_F(Points, NoPointTable) {
    // Two rows, or three columns: no table; the request has no answer vectors either.
    EXPECT_FALSE(points("classify", R"({"X":"0 0; 1 1"})"));
    // Three rows were enough in the first test, so here it is the third column alone that rules
    // the table out.
    EXPECT_FALSE(points("classify", R"({"X":"0 0 0; 1 1 1; 2 2 2"})"));
}

TEST_F(Points, VectorsOfOneUnitFromTheOrigin) {
    // Of the input u and six answers, v2 is zero and the first five others are drawn, so v6 is
    // left out. The caption is compared whole, which also proves that v6 is not mentioned, though
    // t still appears among the inputs.
    auto d = points("moves", R"({"u":"3, 4","t":"1, 2"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "The vectors in the plane");
    // The input u in metres joins the answers; t in seconds is dropped unmentioned; v2 is zero; five drawn.
    EXPECT_EQ(d->caption,
              "Each vector drawn from the origin: u = (3, 4), v1 = (1, 1), v3 = (2, 1), v4 = (1, 3), "
              "v5 = (-1, 2) (answers drawn bold). Zero (not drawn): v2. Your inputs: u = 3, 4, t = 1, 2.");
    EXPECT_NE(d->svg.find(R"(<line class="quvop-c4")"), std::string::npos); // the input's line
}

} // namespace
} // namespace quvo
