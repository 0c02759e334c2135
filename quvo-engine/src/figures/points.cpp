// Points in the plane: a table of points with its labels, point sets, stars and separating line, or
// the answer's two-entry vectors drawn from the origin.
#include "figures/points.hpp"

#include "figures/figkit.hpp"
#include "figures/readers.hpp"
#include "figures/text.hpp"
#include "model/coerce.hpp"

#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quvo {

namespace {

// Draws plane data as SVG in one of two forms. The entry function at the end reads the request
// inputs once, collecting the first table with two columns and all two-entry vectors. With such a
// table it draws a scatter plot, where the vectors become stars or the normal of a line. Without
// one it joins the input vectors with the answer's own pairs and draws them as lines from the
// origin. In both forms the data is gathered first, because the plane window must be known before
// anything is converted to pixels.
constexpr std::size_t kMinPoints = 3;
constexpr std::size_t kMaxPoints = 400;
constexpr std::size_t kMaxOutputSquares = 40;
// An input table with more rows than this is left out of the squares altogether.
constexpr std::size_t kMaxInputSquares = 20;
constexpr std::size_t kMaxVectors = 5;
constexpr std::array<std::string_view, 4> kDotClass = {"quvop-d", "quvop-d2", "quvop-d3", "quvop-d4"};

const FigureInput *find_input(const std::vector<FigureInput> &inputs, std::string_view symbol) {
    for (const FigureInput &in : inputs)
        if (in.symbol == symbol)
            return &in;
    return nullptr;
}

const OutputItem *find_output(const std::vector<OutputItem> &items, std::string_view symbol) {
    for (const OutputItem &item : items)
        if (item.symbol == symbol)
            return &item;
    return nullptr;
}

// None for an undeclared input or a refused value; otherwise the caller checks the kind before
// reading the payload.
std::optional<CoercedValue> coerced(const FigureInput *in, const InputValue &value) {
    if (!in || !in->declaration)
        return std::nullopt;
    auto c = coerce_input(*in->declaration, value);
    if (!c)
        return std::nullopt;
    return std::move(*c);
}

using Rows = std::vector<std::vector<double>>;

// Tables that pass here can be indexed with [0] and [1] in each row without a further test. An
// empty table does not pass.
bool two_columns(const Rows &rows) {
    return !rows.empty() &&
           std::all_of(rows.begin(), rows.end(), [](const auto &r) { return r.size() == 2; });
}

// A two-entry value with the symbol it came from, used both for stars and for lines from the
// origin.
struct Vector {
    std::string name;
    double x = 0.0;
    double y = 0.0;
    // Tells whether name is an output symbol or an input symbol. The same name may exist in both,
    // so the unit lookup depends on this flag, as does the line style.
    bool answer = false;
};

struct Named {
    std::string name;
    Rows points;
};

std::string pair_text(double x, double y) {
    return fmt::format("({}, {})", figure_number(x), figure_number(y));
}

// Expects a table that has passed two_columns, and vectors taken from the inputs. Everything
// besides the table is optional: labels, squares, stars and the line each drop out when nothing
// matches.
std::optional<FigurePiece> points_form(const FigureSubject &subject, const Named &matrix,
                                       const std::vector<Vector> &vectors) {
    const std::size_t n = matrix.points.size();
    std::optional<std::pair<std::string, std::vector<std::string>>> labels;
    for (const OutputItem &o : subject.outputs) {
        // One entry per point is what makes a list usable as labels. The first fitting output
        // wins, and input vectors are tried only when no output fits.
        if (!o.value.is_array() || o.value.as_array().size() != n)
            continue;
        const Json::Array &items = o.value.as_array();
        if (!std::all_of(items.begin(), items.end(),
                         [](const Json &j) { return j.is_string() || j.is_number(); }))
            continue;
        std::vector<std::string> texts;
        for (const Json &j : items)
            texts.push_back(j.is_string() ? j.as_string() : figure_number(finite_number(j).value_or(0.0)));
        labels.emplace(o.symbol, std::move(texts));
        break;
    }
    if (!labels) {
        for (const auto &[name, value] : subject.request_inputs) {
            std::optional<CoercedValue> c = coerced(find_input(subject.inputs, name), value);
            if (!c || c->kind() != CoercedValue::Kind::Vector)
                continue;
            const auto &list = std::get<std::vector<double>>(c->payload);
            if (list.size() != n)
                continue;
            std::vector<std::string> texts;
            for (double v : list)
                texts.push_back(figure_number(v));
            labels.emplace(name, std::move(texts));
            break;
        }
    }
    std::vector<Named> squares;
    for (const OutputItem &o : subject.outputs) {
        std::optional<Rows> rows = matrix_from_json(o.value);
        if (rows && two_columns(*rows))
            squares.push_back({o.symbol, std::move(*rows)});
    }
    for (const auto &[name, value] : subject.request_inputs) {
        // The main table is already drawn as dots and must not be covered by squares of itself.
        if (name == matrix.name)
            continue;
        std::optional<CoercedValue> c = coerced(find_input(subject.inputs, name), value);
        if (!c || c->kind() != CoercedValue::Kind::Matrix)
            continue;
        const Rows &rows = std::get<Rows>(c->payload);
        if (two_columns(rows) && rows.size() <= kMaxInputSquares)
            squares.push_back({name, rows});
    }
    // A vector named w is the normal of the line w.x + b = 0, not a point, so it is kept out of
    // the stars and does not stretch the window.
    std::optional<std::pair<double, double>> w;
    for (const Vector &v : vectors)
        if (v.name == "w") {
            w.emplace(v.x, v.y);
            break;
        }
    std::optional<double> b;
    for (const auto &[name, value] : subject.request_inputs) {
        if (name != "b")
            continue;
        // The number is read from the input's display text. If it cannot be read, b stays empty
        // and no line is drawn.
        if (auto shown = input_display(value))
            if (auto read = read_number_unit(*shown))
                b = read->value;
        break;
    }
    std::vector<Vector> stars;
    for (const Vector &v : vectors)
        if (v.name != "w")
            stars.push_back(v);

    // Dots, squares and stars all feed the window, so none of them falls outside it. The line does
    // not, since it has no ends of its own.
    std::vector<double> xs, ys;
    auto take = [&](double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
    };
    for (const auto &p : matrix.points)
        take(p[0], p[1]);
    for (const Named &s : squares)
        for (const auto &p : s.points)
            take(p[0], p[1]);
    for (const Vector &s : stars)
        take(s.x, s.y);
    const PlaneWindow win = plane_window(xs, ys);
    auto px = [&](double x) { return win.x.pixel(x); };
    auto py = [&](double y) { return win.y.pixel(y); };

    std::vector<std::string> distinct;
    if (labels)
        for (const std::string &l : labels->second)
            if (std::find(distinct.begin(), distinct.end(), l) == distinct.end())
                distinct.push_back(l);
    // Colours follow the order in which labels first appear: 0, 1, 0, 2 get the first, second,
    // first and third class. After four they repeat, so a fifth label looks like the first.
    auto class_of = [&](const std::string &label) {
        auto k =
            static_cast<std::size_t>(std::find(distinct.begin(), distinct.end(), label) - distinct.begin());
        return kDotClass[k % 4];
    };

    std::string body;
    plot_frame(body, win.x, win.y, "First column", "Second column", subject.answer_label);
    // The group clips to the plot area because a steep line can leave the window between its two
    // ends. It is closed before the legend, which is therefore not clipped.
    body += R"(<clipPath id="CLIPID"><rect x="96" y="44" width="408" height="234"/></clipPath>)"
            R"svg(<g clip-path="url(#CLIPID)">)svg";
    if (w && b) {
        const auto [w0, w1] = *w;
        // One format string serves both branches. It is not a compile-time constant, so fmt needs
        // fmt::runtime to accept it.
        const char *line =
            R"(<line class="quvop-c4" stroke-dasharray="6 4" x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" )"
            R"(y2="{:.1f}"/>)";
        // Solves w0*x + w1*y + b = 0 for y at both window edges: with w = (1, 2) and b = -4, x = 0
        // gives y = 2 and x = 4 gives y = 0.
        if (std::fabs(w1) > 1e-300) {
            const double lo = win.x.lo, hi = win.x.hi;
            // When w1 is practically zero the division above is impossible and the line is
            // vertical: w = (2, 0) and b = -6 give x = 3 over the full height. With both entries
            // zero there is no line.
            body += fmt::format(fmt::runtime(line), px(lo), py(-(w0 * lo + *b) / w1), px(hi),
                                py(-(w0 * hi + *b) / w1));
        } else if (std::fabs(w0) > 1e-300) {
            const double x = -*b / w0;
            body += fmt::format(fmt::runtime(line), px(x), py(win.y.lo), px(x), py(win.y.hi));
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        body += fmt::format(R"(<circle class="{}" cx="{:.1f}" cy="{:.1f}" r="5"/>)",
                            labels ? class_of(labels->second[i]) : kDotClass[0], px(matrix.points[i][0]),
                            py(matrix.points[i][1]));
    for (const Named &s : squares)
        for (std::size_t i = 0; i < s.points.size() && i < kMaxOutputSquares; ++i)
            body += fmt::format(R"(<rect class="quvop-k" x="{:.1f}" y="{:.1f}" width="12" height="12"/>)",
                                px(s.points[i][0]) - 6, py(s.points[i][1]) - 6);
    for (const Vector &s : stars) {
        const double x = px(s.x), y = py(s.y);
        // Five corners joined by skipping a neighbour each time trace a five-pointed star in one
        // stroke, centred near (x, y).
        body += fmt::format(R"(<path class="quvop-m" d="M{:.1f},{:.1f} L{:.1f},{:.1f} L{:.1f},{:.1f} )"
                            R"(L{:.1f},{:.1f} L{:.1f},{:.1f} Z"/>)",
                            x, y - 9, x + 8, y + 6, x - 8, y - 3, x + 8, y - 3, x - 8, y + 6);
    }
    body += "</g>";
    // Beyond four labels the colours repeat and a legend could no longer tell them apart.
    if (labels && distinct.size() <= 4) {
        std::vector<LegendEntry> legend;
        for (const std::string &l : distinct)
            legend.push_back({fmt::format("{} {}", labels->first, l), std::string(class_of(l))});
        plot_legend(body, legend);
    }

    FigurePiece piece;
    piece.body = std::move(body);
    piece.title = fmt::format("The points of {} in the plane", matrix.name);
    std::string caption =
        fmt::format("The {} rows of {} as points (first column across, second up)", n, matrix.name);
    if (labels)
        caption += fmt::format(", coloured by {}", labels->first);
    caption += ".";
    for (const Named &s : squares)
        caption += fmt::format(" Squares: {} ({} points).", s.name, s.points.size());
    for (const Vector &s : stars)
        caption += fmt::format(" Star: {} = {}.", s.name, pair_text(s.x, s.y));
    // Only a line actually drawn is described.
    if (w && b && (std::fabs(w->first) > 1e-300 || std::fabs(w->second) > 1e-300))
        caption += " Line: where w.x + b = 0.";
    piece.caption = std::move(caption);
    return piece;
}

// Takes the input vectors by value because it adds the answer's pairs and then filters the list.
// The unit filter runs first, then the zero filter, and the count is tested on what remains.
std::optional<FigurePiece> vectors_form(const FigureSubject &subject, std::vector<Vector> vectors) {
    for (const OutputItem &o : subject.outputs) {
        if (!o.value.is_array() || o.value.as_array().empty() || o.value.as_array().size() > kMaxPoints)
            continue;
        std::optional<std::vector<double>> xy = finite_numbers(o.value.as_array());
        if (xy && xy->size() == 2)
            vectors.push_back({o.symbol, (*xy)[0], (*xy)[1], true});
    }
    auto unit_of = [&](const Vector &v) -> std::string {
        if (v.answer) {
            const OutputItem *o = find_output(subject.outputs, v.name);
            return o ? o->unit : std::string();
        }
        const FigureInput *in = find_input(subject.inputs, v.name);
        return in ? in->unit : std::string();
    };
    auto first_answer =
        std::find_if(vectors.begin(), vectors.end(), [](const Vector &v) { return v.answer; });
    if (first_answer != vectors.end()) {
        // The unit is copied before the erase, which moves elements and invalidates first_answer.
        // Vectors in another unit are dropped because one pair of axes cannot show both; units are
        // compared as plain text.
        const std::string unit = unit_of(*first_answer);
        std::erase_if(vectors, [&](const Vector &v) { return unit_of(v) != unit; });
    }
    std::vector<std::string> zero;
    // A zero vector has no direction and would be a dot on the origin. The predicate runs once per
    // element, so each name is noted once for the caption.
    std::erase_if(vectors, [&](const Vector &v) {
        if (v.x == 0 && v.y == 0) {
            zero.push_back(v.name);
            return true;
        }
        return false;
    });
    // One line alone compares nothing, and a plot of inputs alone would not show the answer, so
    // two vectors with at least one from the answer are required.
    if (vectors.size() < 2 ||
        std::none_of(vectors.begin(), vectors.end(), [](const Vector &v) { return v.answer; }))
        return std::nullopt;
    if (vectors.size() > kMaxVectors)
        vectors.resize(kMaxVectors);
    // The origin is put in first so that the window contains the point where the lines start.
    std::vector<double> xs{0.0}, ys{0.0};
    for (const Vector &v : vectors) {
        xs.push_back(v.x);
        ys.push_back(v.y);
    }
    const PlaneWindow win = plane_window(xs, ys);
    std::string body;
    plot_frame(body, win.x, win.y, "First entry", "Second entry", subject.answer_label);
    const double ox = win.x.pixel(0), oy = win.y.pixel(0);
    std::vector<std::string> listed;
    // Vectors that end at one point share one label ("h, y (1, -1)"): two would be written over each other.
    std::vector<std::string> names(vectors.size());
    // Each name is added to the slot of the earliest vector with the same end. With h and y both
    // at (1, -1), slot 0 holds "h, y" and slot 1 stays empty, so the second vector is drawn
    // without a label.
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        std::size_t first = i;
        for (std::size_t j = 0; j < i && first == i; ++j)
            if (vectors[j].x == vectors[i].x && vectors[j].y == vectors[i].y)
                first = j;
        names[first] += (names[first].empty() ? "" : ", ") + vectors[i].name;
    }
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        const Vector &v = vectors[i];
        const double x = win.x.pixel(v.x), y = win.y.pixel(v.y);
        static constexpr std::array<std::string_view, 3> kLine = {"quvop-c", "quvop-c2", "quvop-c3"};
        static constexpr std::array<std::string_view, 3> kDot = {"quvop-d", "quvop-d2", "quvop-d3"};
        // The colour depends on the position in the whole list, so an answer that follows one
        // input vector starts with the second class.
        const std::string_view line = v.answer ? kLine[i % 3] : "quvop-c4";
        const std::string_view dot = v.answer ? kDot[i % 3] : "quvop-d4";
        const std::string label = names[i].empty() ? std::string() : fmt::format("{} {}", names[i], pair_text(v.x, v.y));
        // The text width is estimated at 7.6 px per character, since nothing here can measure the
        // font. "h (1, -1)" has 9 characters and counts as 68.4 px.
        const double width = 7.6 * static_cast<double>(char_count(label));
        const bool start = x + 7 + width <= 516;
        // A label that would pass x = 516 goes to the left of the point and is anchored at its
        // end. The lower bound of width + 4 keeps its estimated start at 4 px or more.
        const double lx = start ? x + 7 : std::max(x - 7, width + 4);
        // Keeps the label of a point near the top edge from rising above y = 16.
        const double ly = std::max(y - 7, 16.0);
        body +=
            fmt::format(R"(<line class="{}" x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}"/>)"
                        R"(<circle class="{}" cx="{:.1f}" cy="{:.1f}" r="4.5"/>)"
                        R"(<text class="quvop-bt" x="{:.1f}" y="{:.1f}" text-anchor="{}">{}</text>)",
                        line, ox, oy, x, y, dot, x, y, lx, ly, start ? "start" : "end", xml_escape(label));
        listed.push_back(fmt::format("{} = {}", v.name, pair_text(v.x, v.y)));
    }
    FigurePiece piece;
    piece.body = std::move(body);
    piece.title = "The vectors in the plane";
    piece.caption =
        fmt::format("Each vector drawn from the origin: {} (answers drawn bold).", fmt::join(listed, ", "));
    if (!zero.empty())
        piece.caption += fmt::format(" Zero (not drawn): {}.", fmt::join(zero, ", "));
    return piece;
}

} // namespace

std::optional<FigurePiece> points_figure(const FigureSubject &subject) {
    std::optional<Named> matrix;
    std::vector<Vector> vectors;
    for (const auto &[name, value] : subject.request_inputs) {
        std::optional<CoercedValue> c = coerced(find_input(subject.inputs, name), value);
        if (!c)
            continue;
        if (c->kind() == CoercedValue::Kind::Matrix) {
            const Rows &rows = std::get<Rows>(c->payload);
            // The size limits belong to the choice itself, so a table with too few or too many
            // rows is passed over and a later one can still be taken.
            if (!matrix && two_columns(rows) && rows.size() >= kMinPoints && rows.size() <= kMaxPoints)
                matrix = Named{name, rows};
        } else if (c->kind() == CoercedValue::Kind::Vector) {
            const auto &list = std::get<std::vector<double>>(c->payload);
            if (list.size() == 2)
                vectors.push_back({name, list[0], list[1], false});
        }
    }
    // A request with an edges input gets no figure here, even when it has a suitable table,
    // because graph_figure uses such a table as node coordinates.
    for (const auto &[name, value] : subject.request_inputs)
        for (const FigureInput &in : subject.inputs)
            if (in.symbol == name && in.type == "edges")
                return std::nullopt;
    if (matrix)
        return points_form(subject, *matrix, vectors);
    return vectors_form(subject, std::move(vectors));
}

} // namespace quvo
