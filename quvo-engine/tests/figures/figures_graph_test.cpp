// The network figure through the figures entry of a small network pack: given and computed edges, the
// layout, the nodes the answer fills and the inputs ring, and values under the nodes.
#include "figures/graph.hpp"
#include "figures_stub.hpp"

#include <quvo/engine.hpp>

#include <svg_render.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quvo {
namespace {

// The symbols declared here have to match what net_run reads and returns: k, cost, n and
// tree_edges, plus the outputs the tests set. Route takes its edges from the input g, while tree
// has no edge input, so a graph for it can only come from its output tree_edges.
constexpr std::string_view kNetDoc = R"doc({
  "kinds": {},
  "relations": [],
  "procedures": [{
    "key": "route", "name": "Route", "method": "scripted", "primary": "cost", "native": true,
    "assumptions": [], "structured_example": "solve('route', g='A-B 1')",
    "inputs": [{"symbol": "g", "kind": "number", "meaning": "network", "type": "edges"},
               {"symbol": "start", "kind": "number", "meaning": "start node", "type": "text", "required": false},
               {"symbol": "pos", "kind": "number", "meaning": "node positions", "type": "matrix", "required": false}],
    "outputs": [{"symbol": "cost", "kind": "number", "meaning": "cost"},
                {"symbol": "best_node", "kind": "number", "meaning": "best node"},
                {"symbol": "answer", "kind": "number", "meaning": "answer"},
                {"symbol": "picked", "kind": "number", "meaning": "picked nodes"},
                {"symbol": "level", "kind": "number", "meaning": "level"}]
  }, {
    "key": "tree", "name": "Tree", "method": "scripted", "primary": "n", "native": true,
    "assumptions": [], "structured_example": "solve('tree', k=3)",
    "inputs": [{"symbol": "k", "kind": "number", "meaning": "pairs", "type": "integer"}],
    "outputs": [{"symbol": "n", "kind": "number", "meaning": "pair count"},
                {"symbol": "tree_edges", "kind": "number", "meaning": "tree edges"}]
  }]
})doc";

// The outputs the test wants the route capability to answer.
std::function<std::vector<std::pair<std::string, Json>>()> &route_outputs() {
    // An empty function means no extra outputs, and net_run tests for that before calling. The
    // variable is per thread, so a test and the run it triggers must share a thread to see the
    // same function.
    thread_local std::function<std::vector<std::pair<std::string, Json>>()> f;
    return f;
}

// Stands in for the solver of both procedures; a key other than "tree" is answered as route.
ProcedureResult net_run(std::string_view key, const ProcedureInputs &inputs) {
    if (key == "tree") {
        const std::int64_t k = std::get<std::int64_t>(inputs.at("k").payload);
        Json::Array pairs;
        // Names wrap at 20, so pair 19 is n19-n0 and pair 20 is n0-n1 again. With k = 100 the list
        // holds 100 pairs on only 20 nodes, which lets a test reach the edge limit without a large
        // node count.
        for (std::int64_t i = 0; i < k; ++i)
            pairs.push_back(Json::array({Json::string("n" + std::to_string(i % 20)),
                                         Json::string("n" + std::to_string((i + 1) % 20))}));
        return ProcedureResult::solved(
            {{"n", Json::number(static_cast<double>(k))}, {"tree_edges", Json::array(std::move(pairs))}},
            0.0);
    }
    // Calling an empty std::function throws, hence the test first. The result is a fresh list, so
    // the insertion below does not alter what the test supplied.
    auto out = route_outputs() ? route_outputs()() : std::vector<std::pair<std::string, Json>>{};
    // The declared primary output, cost, is put first in each route answer, whatever the test
    // asked for.
    out.insert(out.begin(), {"cost", Json::number(1)});
    return ProcedureResult::solved(std::move(out), 0.0);
}

const PackModel &net_model() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid across tests. The run function is attached before the model becomes const.
    static const PackModel model = [] {
        auto m = load_pack_model(kNetDoc);
        EXPECT_TRUE(m.has_value()) << (m ? "" : m.error());
        PackModel out = std::move(*m);
        out.run = net_run;
        return out;
    }();
    return model;
}

struct Drawn {
    std::string kind;
    std::string title;
    std::string svg;
    std::string caption;
};

class Graph : public testing::StubFixture {
protected:
    // The base set-up runs first, so the model accessor installed here is the one in force during
    // the test. Clearing the outputs gives each test a bare route answer until it sets its own.
    void SetUp() override {
        StubFixture::SetUp();
        set_pack_model_accessor(&net_model);
        route_outputs() = nullptr;
    }
    // Undone in reverse order of SetUp. Dropping the function also drops a lambda that may refer
    // to locals of the finished test body.
    void TearDown() override {
        set_pack_model_accessor(nullptr);
        route_outputs() = nullptr;
        StubFixture::TearDown();
    }

    // The graph figure of a request, or none.
    static std::optional<Drawn> graph(const std::string &inputs, const std::string &key = "route") {
        // The inputs text is spliced in as raw JSON, so callers pass a complete object, and the
        // key must need no escaping.
        auto reply =
            json_parse(figures_json(R"({"key":")" + key + R"(","inputs":)" + inputs + R"(,"clock":false})"));
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the next check leaves by hand.
        EXPECT_TRUE(reply && reply->is_array());
        if (!reply || !reply->is_array())
            return std::nullopt;
        for (const Json &f : reply->as_array()) {
            if (f.find("kind")->as_string() != "graph")
                continue;
            Drawn d{"graph", f.find("title")->as_string(), f.find("svg")->as_string(),
                    f.find("caption")->as_string()};
            // Each figure returned is also rendered, so every test that gets one checks that its
            // SVG can be drawn. A failure is recorded but the figure still comes back for the text
            // checks.
            auto r = testing::render_svg(d.svg);
            EXPECT_TRUE(r.ok) << r.error;
            return d;
        }
        return std::nullopt;
    }

    // Builds a path of n nodes with n - 1 edges: chain(3, true) gives "N0-N1 2.5, N1-N2 2.5".
    // Fewer than two nodes give an empty string.
    static std::string chain(int nodes, bool weighted) {
        std::string g;
        for (int i = 0; i + 1 < nodes; ++i)
            g += (i ? ", " : "") + std::string("N") + std::to_string(i) + "-N" + std::to_string(i + 1) +
                 (weighted ? " 2.5" : "");
        return g;
    }
};

TEST_F(Graph, GivenNetworkOnACircle) {
    auto d = graph(R"({"g":"A-B 1, B-C 2, C-A 3"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "The network of g (3 nodes, 3 edges)");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the caption may go on after it.
    EXPECT_EQ(d->caption.rfind(
                  "The 3 edges as given (weights written on them), drawn with the nodes on a circle.", 0),
              0u);
    // The first node at the top of the ellipse, radius 13, weights at the edges' midpoints.
    EXPECT_NE(d->svg.find(R"(<circle class="quvop-d4" cx="300.0" cy="56.0" r="13"/>)"), std::string::npos);
    // The 2 is the weight of B-C; the nodes are named by letters, so it is no node label.
    EXPECT_NE(d->svg.find(R"(text-anchor="middle">2</text>)"), std::string::npos);

    // An edge from a node to itself still makes a network of one node, placed at the same top
    // point as the first of three.
    auto loop = graph(R"({"g":"A-A"})");
    ASSERT_TRUE(loop);
    EXPECT_NE(loop->svg.find(R"(cx="300.0" cy="56.0")"), std::string::npos);
}

TEST_F(Graph, SizesThatDrawOrNot) {
    struct Case {
        int nodes;
        bool weighted;
        bool drawn;
        std::string expect; // in the body or caption
    };
    // The rows sit on both sides of the limits. The radius falls from 13 to 9 between 16 and 17
    // nodes, and weights are written for 30 edges (31 nodes) but not for 31 edges (32 nodes).
    const Case cases[] = {
        {17, false, true, R"(r="9"/>)"},
        {16, false, true, R"(r="13"/>)"},
        {31, true, true, "(weights written on them)"},
        {32, true, true, "The 31 edges as given, drawn"}, // 31 weighted edges: no weights, no claim
        {34, false, false, ""},                           // 33 edges but 34 nodes
        {62, false, false, ""},                           // 61 edges
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nodes);
        auto d = graph(R"({"g":")" + chain(c.nodes, c.weighted) + R"("})");
        // Fatal, so a wrong draw decision ends the test at that row. The expected text is looked
        // up only when a figure exists, which is why undrawn rows leave it empty.
        ASSERT_EQ(d.has_value(), c.drawn);
        if (d) {
            EXPECT_TRUE(d->svg.contains(c.expect) || d->caption.contains(c.expect)) << d->caption;
        }
    }
}

TEST_F(Graph, ComputedEdgesAreCutToSixty) {
    // The 100 pairs hold only 20 different edges, yet the caption counts 60, so repeated pairs
    // count towards the cut. A computed list that is too long is shortened, whereas the oversized
    // given networks above are not drawn.
    auto d = graph(R"({"k":100})", "tree");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "The computed tree_edges as a graph");
    EXPECT_EQ(d->caption.rfind("The 60 edges as given, drawn", 0), 0u);
}

TEST_F(Graph, FilledRingedAndValues) {
    const std::string abc = R"({"g":"Alpha-B, B-C","start":"C"})";
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, Json>> outputs;
        std::string note; // expected in the caption, or empty for no note
    };
    // An output fills nodes by its symbol as well as its value: "B" under best_node counts, "B"
    // under answer does not. A list naming all three nodes fills none, and three numbers for three
    // nodes become values under them.
    const Case cases[] = {
        {"best output", {{"best_node", Json::string("B")}}, " Filled: nodes named by the answer (B)."},
        {"other output", {{"answer", Json::string("B")}}, ""},
        {"list of two",
         {{"picked", Json::array({Json::string("Alpha"), Json::string("B")})}},
         " Filled: nodes named by the answer (Alpha, B)."},
        {"list of all",
         {{"picked", Json::array({Json::string("Alpha"), Json::string("B"), Json::string("C")})}},
         ""},
        {"values",
         {{"level", Json::array({Json::number(1.5), Json::number(2), Json::number(3.25)})}},
         " Under each node: its level."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The capture by reference holds because the cases outlive every call made in this test.
        route_outputs() = [&c] { return c.outputs; };
        auto d = graph(abc);
        ASSERT_TRUE(d);
        // The ring comes from the input start, so it is the same whichever outputs are set.
        EXPECT_NE(d->caption.find(" Ringed: nodes named in the inputs (C)."), std::string::npos);
        // The drawn label of Alpha is shortened, while the caption above keeps the full name.
        EXPECT_NE(d->svg.find(">A...<"), std::string::npos);
        if (!c.note.empty()) {
            EXPECT_NE(d->caption.find(c.note), std::string::npos) << d->caption;
        } else {
            EXPECT_EQ(d->caption.find("Filled"), std::string::npos) << d->caption;
        }
    }
    // Every node named in a text input rings nothing.
    route_outputs() = nullptr;
    auto d = graph(R"({"g":"A-B, B-C","start":"A, B, C"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->caption.find("Ringed"), std::string::npos);
}

TEST_F(Graph, GivenCoordinates) {
    // Values 0, 1, 2 under nodes named 0, 1, 2 are node names, not values under them.
    route_outputs() = [] {
        return std::vector<std::pair<std::string, Json>>{
            {"level", Json::array({Json::number(0), Json::number(1), Json::number(2)})}};
    };
    // Rows of pos are numbered from 0, so node 2 takes the third row, (0, 1).
    auto d = graph(R"({"g":"0-1, 1-2","pos":"0 0; 1 0; 0 1"})");
    ASSERT_TRUE(d);
    EXPECT_NE(d->caption.find("drawn at the given coordinates."), std::string::npos);
    EXPECT_EQ(d->caption.find("Under each node"), std::string::npos);
    // A node whose name is no row number: back on the circle.
    d = graph(R"({"g":"0-1, 1-2, x-0","pos":"0 0; 1 0; 0 1"})");
    // One node without a row moves the whole network to the circle, not just that node.
    ASSERT_TRUE(d);
    EXPECT_NE(d->caption.find("with the nodes on a circle."), std::string::npos);
}

} // namespace
} // namespace quvo
