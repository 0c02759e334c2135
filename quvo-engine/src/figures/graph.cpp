// The network figure: named nodes joined by given or computed edges, with the nodes the answer and the
// inputs name marked and a value under each node when the answer has one per node.
#include "figures/graph.hpp"

#include "figures/figkit.hpp"
#include "figures/readers.hpp"
#include "model/coerce.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace quvo {

namespace {

// Draws an edge list as an SVG network and hands back title, body and caption, or none when no
// edge list of drawable size exists. Edges come from the first usable edges input, or else from
// array outputs whose symbol contains "edge". The node list built from them fixes one order that
// positions, marks and value texts all share, so it has to be complete before those steps run.
// Inputs and outputs are then matched to nodes by name as text. The body is written last, with
// lines before circles.
constexpr std::size_t kMaxEdges = 60;
constexpr std::size_t kMaxNodes = 32;
// Above this many edges the lines are still drawn, but without their weights.
constexpr std::size_t kMaxWeighted = 30;
// Longer array outputs are skipped before their items are turned into names.
constexpr std::size_t kMaxListed = 64;

const FigureInput *find_input(const std::vector<FigureInput> &inputs, std::string_view symbol) {
    for (const FigureInput &in : inputs)
        if (in.symbol == symbol)
            return &in;
    return nullptr;
}

// None for an input that is not declared or whose value coerce_input refuses. Callers must still
// check the kind before they read the payload with std::get, which throws on the wrong
// alternative.
std::optional<CoercedValue> coerced(const FigureInput *in, const InputValue &value) {
    if (!in || !in->declaration)
        return std::nullopt;
    auto c = coerce_input(*in->declaration, value);
    if (!c)
        return std::nullopt;
    return std::move(*c);
}

// A node given as a number takes its JSON text as its name, so the edge [3, "b"] joins the nodes
// "3" and "b".
std::string node_text(const Json &value) {
    return value.is_string() ? value.as_string() : json_write(value);
}

// A JSON string's text, or a number that is a signed 64-bit integer as its decimal text.
std::optional<std::string> name_of(const Json &value) {
    if (value.is_string())
        return value.as_string();
    if (value.is_number())
        if (auto i = i64_from_number_text(value.number_text()))
            return fmt::format("{}", *i);
    return std::nullopt;
}

// "+12" or "12" within 64 bits.
std::optional<std::uint64_t> row_index(std::string_view name) {
    // std::from_chars accepts no leading plus, so it is dropped first.
    if (name.starts_with('+'))
        name.remove_prefix(1);
    // With digits as the sole allowed characters, "-1", "1.5" and a lone "+" are no row index.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
    // A digit string too large for 64 bits sets ec and gives none rather than a wrapped index.
    if (ec != std::errc() || p != name.data() + name.size())
        return std::nullopt;
    return v;
}

bool contains(const std::vector<std::string> &names, const std::string &name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> pieces_of(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last piece is closed too. In "a, b;c" the
    // comma and the space enclose an empty piece, which is dropped, leaving a, b and c.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',' || text[i] == ';' || text[i] == ' ') {
            std::string_view piece = trim_space(text.substr(start, i - start));
            if (!piece.empty())
                out.emplace_back(piece);
            start = i + 1;
        }
    }
    return out;
}

} // namespace

// The edge list alone decides whether there is a figure. Coordinates, fills, rings and values
// under the nodes are optional and are left out when nothing in the subject matches.
std::optional<FigurePiece> graph_figure(const FigureSubject &subject) {
    std::vector<Edge> edges;
    std::string source;
    bool given = false;
    for (const auto &[name, value] : subject.request_inputs) {
        const FigureInput *in = find_input(subject.inputs, name);
        if (!in || in->type != "edges")
            continue;
        std::optional<CoercedValue> c = coerced(in, value);
        if (!c || c->kind() != CoercedValue::Kind::Edges)
            continue;
        edges = std::get<std::vector<Edge>>(c->payload);
        source = name;
        given = true;
        break;
    }
    // An edges input that coerces to an empty list also lands here, which is why given is reset
    // below.
    if (edges.empty()) {
        for (const OutputItem &o : subject.outputs) {
            if (o.symbol.find("edge") == std::string::npos || !o.value.is_array())
                continue;
            const Json::Array &items = o.value.as_array();
            for (std::size_t k = 0; k < items.size() && k < kMaxEdges; ++k) {
                const Json &item = items[k];
                // An item that is not at least a pair gives up the whole figure, since the output
                // is then no edge list. Entries after the second are ignored.
                if (!item.is_array() || item.as_array().size() < 2)
                    return std::nullopt;
                edges.push_back({node_text(item.as_array()[0]), node_text(item.as_array()[1]), std::nullopt});
            }
            source = o.symbol;
        }
        given = false;
    }
    if (edges.empty() || edges.size() > kMaxEdges)
        return std::nullopt;
    // Nodes are listed in order of first appearance: the edges a-b and b-c give a, b, c. Position
    // i in this list is also the index into the pixel positions and the value texts.
    std::vector<std::string> nodes;
    for (const Edge &e : edges)
        for (const std::string *n : {&e.u, &e.v})
            if (!contains(nodes, *n))
                nodes.push_back(*n);
    if (nodes.size() > kMaxNodes)
        return std::nullopt;
    const std::size_t n = nodes.size();

    std::optional<std::vector<std::vector<double>>> coordinates;
    for (const auto &[name, value] : subject.request_inputs) {
        const FigureInput *in = find_input(subject.inputs, name);
        if (!in || in->type != "matrix")
            continue;
        std::optional<CoercedValue> c = coerced(in, value);
        if (!c || c->kind() != CoercedValue::Kind::Matrix)
            continue;
        const auto &rows = std::get<std::vector<std::vector<double>>>(c->payload);
        if (rows.empty() || rows.front().size() != 2)
            continue;
        // Node names serve as zero-based row numbers, so a node "3" needs a matrix of at least 4
        // rows. One name that is not a number, or is out of range, rules the matrix out, because a
        // node without a position could not be drawn.
        const bool fits = std::all_of(nodes.begin(), nodes.end(), [&](const std::string &node) {
            std::optional<std::uint64_t> i = row_index(node);
            return i && *i < rows.size() && rows[*i].size() >= 2;
        });
        // There is no break, so when several matrices fit, the last one is used.
        if (fits)
            coordinates = rows;
    }

    std::vector<std::string> filled;
    std::optional<std::pair<std::string, std::vector<std::string>>> node_values;
    for (const OutputItem &o : subject.outputs) {
        if (o.value.is_array()) {
            const Json::Array &items = o.value.as_array();
            if (items.empty() || items.size() > kMaxListed)
                continue;
            std::vector<std::optional<std::string>> names;
            for (const Json &item : items)
                names.push_back(name_of(item));
            const bool all_numbers = std::all_of(items.begin(), items.end(), [](const Json &item) {
                return item.is_number() && finite_number(item).has_value();
            });
            const bool some_not_node = std::any_of(names.begin(), names.end(), [&](const auto &name) {
                return !name || !contains(nodes, *name);
            });
            // A list with one finite number per node is taken as values to write under the nodes,
            // and the first such list wins. If each entry is itself a node name, as in the order
            // 2, 0, 1 over the nodes 0, 1, 2, it is not taken as values.
            if (items.size() == n && all_numbers && !node_values && some_not_node) {
                std::vector<std::string> texts;
                for (const Json &item : items)
                    texts.push_back(figure_number(*finite_number(item), 3));
                // A shorter list made up of node names marks those nodes, like a path or a chosen
                // subset. A list as long as the node list would fill everything and so single out
                // nothing. Each name is known to be present here, so it can be dereferenced.
                node_values.emplace(o.symbol, std::move(texts));
            } else if (!some_not_node && items.size() < n) {
                for (const auto &name : names)
                    if (!contains(filled, *name))
                        filled.push_back(*name);
            }
            continue;
        }
        std::optional<std::string> text = o.value.is_string()
                                              ? std::optional<std::string>(o.value.as_string())
                                              : (o.value.is_number() ? name_of(o.value) : std::nullopt);
        if (!text || !contains(nodes, *text))
            continue;
        // A single value that happens to equal a node name is weak evidence: a count of 3 would
        // match the node "3". It is believed only when the symbol contains one of these words.
        for (std::string_view word : {"best", "most", "node", "nearest", "farthest"}) {
            if (o.symbol.find(word) != std::string::npos) {
                filled.push_back(*text);
                break;
            }
        }
    }

    std::vector<std::string> ringed;
    for (const auto &[name, value] : subject.request_inputs) {
        // The edges input itself names the nodes and must not ring them.
        if (name == source)
            continue;
        const FigureInput *in = find_input(subject.inputs, name);
        if (!in)
            continue;
        const std::string display = input_display(value).value_or("");
        std::vector<std::string> pieces;
        if (in->type == "text" || in->type == "integer" || in->type == "vector") {
            pieces = pieces_of(display);
        } else if (in->type == "number") {
            // A number is kept whole instead of being split at spaces, so text after the figure
            // prevents a match rather than becoming a piece of its own.
            std::string_view whole = trim_space(display);
            if (!whole.empty())
                pieces.emplace_back(whole);
        } else {
            continue;
        }
        // Pieces count only if all of them are nodes and there are fewer of them than nodes. With
        // the nodes a, b, c the input "a, c" rings two, while "a, x" rings none.
        if (pieces.empty() || pieces.size() >= n ||
            !std::all_of(pieces.begin(), pieces.end(),
                         [&](const std::string &p) { return contains(nodes, p); }))
            continue;
        for (const std::string &p : pieces)
            if (!contains(ringed, p))
                ringed.push_back(p);
    }

    std::vector<std::pair<double, double>> at;
    if (coordinates) {
        std::vector<double> xs, ys;
        for (const std::string &node : nodes) {
            // The fit test above has already shown that this name reads as a row index inside the
            // matrix, so both dereferences hold.
            const auto &row = (*coordinates)[*row_index(node)];
            xs.push_back(row[0]);
            ys.push_back(row[1]);
        }
        const PlaneWindow w = plane_window(xs, ys);
        for (std::size_t i = 0; i < n; ++i)
            at.emplace_back(w.x.pixel(xs[i]), w.y.pixel(ys[i]));
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            // SVG y grows downwards, so the quarter turn subtracted here puts node 0 at the top
            // and the rest follow clockwise. With 4 nodes, node 0 is at (300, 56) and node 1 at
            // (436.25, 165).
            const double a =
                2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n) - std::numbers::pi / 2;
            at.emplace_back(300 + 136.25 * std::cos(a), 165 + 109 * std::sin(a));
        }
    }
    auto where = [&](const std::string &node) {
        return at[static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin())];
    };
    // Smaller circles leave room between neighbours once there are more than 16 nodes.
    const int r = n <= 16 ? 13 : 9;
    const bool weighted =
        std::any_of(edges.begin(), edges.end(), [](const Edge &e) { return e.weight.has_value(); });
    const bool weights_shown = weighted && edges.size() <= kMaxWeighted;

    std::string body;
    plot_title(body, subject.answer_label);
    // SVG paints in document order, so the lines are written first and the circles cover their
    // ends.
    for (const Edge &e : edges) {
        auto [x1, y1] = where(e.u);
        auto [x2, y2] = where(e.v);
        body += fmt::format(R"(<line class="quvop-k" x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}"/>)", x1,
                            y1, x2, y2);
        if (weights_shown && e.weight)
            body +=
                fmt::format(R"(<text class="quvop-vt" x="{:.1f}" y="{:.1f}" text-anchor="middle">{}</text>)",
                            (x1 + x2) / 2 + 4, (y1 + y2) / 2 - 4, xml_escape(figure_number(*e.weight)));
    }
    for (std::size_t i = 0; i < n; ++i) {
        auto [x, y] = at[i];
        // The ring is 5 px wider than the node circle, so it stays visible around it and a node
        // can be filled and ringed at once.
        if (contains(ringed, nodes[i]))
            body += fmt::format(R"(<circle class="quvop-k" cx="{:.1f}" cy="{:.1f}" r="{:.1f}"/>)", x, y,
                                static_cast<double>(r + 5));
        body += fmt::format(R"(<circle class="{}" cx="{:.1f}" cy="{:.1f}" r="{}"/>)"
                            R"(<text class="quvop-bt" x="{:.1f}" y="{:.1f}" text-anchor="middle">{}</text>)",
                            contains(filled, nodes[i]) ? "quvop-d" : "quvop-d4", x, y, r, x, y + 4.5,
                            xml_escape(truncate_chars(nodes[i], 4)));
        if (node_values)
            body +=
                fmt::format(R"(<text class="quvop-vt" x="{:.1f}" y="{:.1f}" text-anchor="middle">{}</text>)",
                            x, y + r + 15, xml_escape(node_values->second[i]));
    }

    FigurePiece piece;
    piece.body = std::move(body);
    piece.title = given ? fmt::format("The network of {} ({} nodes, {} edges)", source, n, edges.size())
                        : fmt::format("The computed {} as a graph", source);
    // A caption never claims weights that are not drawn.
    piece.caption = fmt::format("The {} edges as given{}, drawn {}.", edges.size(),
                                weights_shown ? " (weights written on them)" : "",
                                coordinates ? "at the given coordinates" : "with the nodes on a circle");
    if (!filled.empty())
        piece.caption += fmt::format(" Filled: nodes named by the answer ({}).", fmt::join(filled, ", "));
    if (!ringed.empty())
        piece.caption += fmt::format(" Ringed: nodes named in the inputs ({}).", fmt::join(ringed, ", "));
    if (node_values)
        piece.caption += fmt::format(" Under each node: its {}.", node_values->first);
    return piece;
}

} // namespace quvo
