// The attribute pass over figure SVG text: one scan, numbers limited, far-reaching polylines clipped.
#include "catalog/figure_text.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace kolvane {

namespace {

// A coordinate up to this size keeps the text it was written with. A larger one is cut back to it,
// so 250000 is written as 100000.
constexpr double kLimit = 100000.0;
// A path of only M and L commands is clipped once any coordinate passes this size in either
// direction. The value lies inside the box below on every side, so a path left alone is wholly
// inside that box.
constexpr double kPlainLimit = 3000.0;
// The 520 x 340 canvas widened by 4000 on every side.
constexpr double kMinX = -4000.0, kMaxX = 4520.0, kMinY = -4000.0, kMaxY = 4340.0;

// Names are compared whole, and the values of all other attributes are copied byte for byte.
constexpr std::array<std::string_view, 15> kSelected = {
    "d", "x", "y", "r", "cx", "cy", "rx", "ry", "x1", "y1", "x2", "y2", "width", "height", "points"};

// The hyphen has to count: without it "stroke-width" would be read as "width" and its value
// changed.
bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Tells the sign of an exponent from the sign of a new number: "1e-5" is one number, "1-5" is two.
bool ends_in_exponent(const std::string &token) {
    return !token.empty() && (token.back() == 'e' || token.back() == 'E');
}

// One letter with every number up to the next letter, so an M may carry several points.
struct Command {
    char letter;
    std::vector<double> numbers;
};

// The commands of a plain path (only M and L, numbers in pairs, each after a command), or none.
std::optional<std::vector<Command>> plain_path(std::string_view d) {
    std::vector<Command> commands;
    std::string token;
    bool ok = true;
    // Closes the number being collected. An empty token is no error, so runs of spaces and commas
    // pass; an unreadable number, or one before the first command, makes the whole path not plain.
    auto end_number = [&] {
        if (token.empty())
            return;
        double x = 0.0;
        if (!quvo::read_double(token, x) || commands.empty())
            ok = false;
        else
            commands.back().numbers.push_back(x);
        token.clear();
    };
    for (char c : d) {
        // The letter e stays with its number. Any other letter opens a command here, and those
        // besides M and L are turned down after the scan.
        if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && c != 'e' && c != 'E') {
            end_number();
            commands.push_back({c, {}});
        } else if (c == ' ' || c == ',') {
            end_number();
        } else if (c == '-') {
            // A minus also separates numbers: "M10-20" holds 10 and -20, with no space or comma
            // between them.
            if (!ends_in_exponent(token))
                end_number();
            token.push_back(c);
        } else {
            token.push_back(c);
        }
    }
    // The last number has no separator behind it, so it is closed here.
    end_number();
    if (!ok)
        return std::nullopt;
    // An empty path has no commands to fail this check and comes back as an empty list, not as
    // none.
    for (const Command &cmd : commands)
        if ((cmd.letter != 'M' && cmd.letter != 'L') || cmd.numbers.size() % 2 != 0)
            return std::nullopt;
    return commands;
}

bool inside(double x, double y) {
    return x >= kMinX && x <= kMaxX && y >= kMinY && y <= kMaxY;
}

// Liang-Barsky: the part of the segment inside the box as parameters t0 <= t1 in 0..1, or none.
std::optional<std::pair<double, double>> clip(double x0, double y0, double x1, double y1) {
    double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0.0, t1 = 1.0;
    // Each pair holds the step towards an edge and the room left before it; negative room means
    // the start is beyond that edge. From 0,0 to 10000,0 the right edge gives 4520 / 10000, so the
    // part kept is 0 to 0.452.
    const std::array<std::pair<double, double>, 4> edges = {
        std::pair{-dx, x0 - kMinX}, {dx, kMaxX - x0}, {-dy, y0 - kMinY}, {dy, kMaxY - y0}};
    for (auto [p, q] : edges) {
        // The segment runs along this pair of edges and never crosses them. It is either wholly
        // beyond the edge or not limited by it, and the division below must not be reached.
        if (p == 0.0) {
            if (q < 0.0)
                return std::nullopt;
            continue;
        }
        double r = q / p;
        // A negative p enters the box at r and can only raise t0; a positive one leaves it and can
        // only lower t1. When entry would come after exit, no part is inside.
        if (p < 0.0) {
            if (r > t1)
                return std::nullopt;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return std::nullopt;
            t1 = std::min(t1, r);
        }
    }
    return std::pair{t0, t1};
}

// A point that may be absent; plain fields keep the compiler's flow analysis quiet.
struct MaybePoint {
    bool set = false;
    double x = 0.0;
    double y = 0.0;
};

// Here prev is the last point of the given path, inside or not, and pen is where the written path
// stands. M0,0 L10000,0 L10000,100 becomes "M0,0 L4520,0": the first line is cut at the right edge
// and the second lies wholly beyond it.
std::string clipped_path(const std::vector<Command> &commands) {
    std::string out;
    MaybePoint prev, pen;
    auto point = [](char cmd, double x, double y) {
        return fmt::format("{}{},{} ", cmd, format_trimmed(x), format_trimmed(y));
    };
    for (const Command &cmd : commands) {
        for (std::size_t i = 0; i + 1 < cmd.numbers.size(); i += 2) {
            double x = cmd.numbers[i], y = cmd.numbers[i + 1];
            // Only the first pair of an M moves; the pairs after it are line points, as SVG
            // defines. An L with no point before it has nothing to draw from and is taken as a
            // move.
            bool move = (cmd.letter == 'M' && i == 0) || (cmd.letter == 'L' && !prev.set);
            if (move) {
                // A move to a point outside writes nothing and leaves the pen unset, so the next
                // visible piece writes its own M.
                pen = {inside(x, y), x, y};
                if (pen.set)
                    out += point('M', x, y);
            } else if (auto t = clip(prev.x, prev.y, x, y)) {
                double dx = x - prev.x, dy = y - prev.y;
                double ex = prev.x + t->first * dx, ey = prev.y + t->first * dy;
                double xx = prev.x + t->second * dx, xy = prev.y + t->second * dy;
                // A line going on from the pen needs no new M, but one coming back into the box
                // elsewhere does. A segment that starts inside has a t0 of 0, which makes ex and
                // ey equal to prev.
                if (!pen.set || pen.x != ex || pen.y != ey)
                    out += point('M', ex, ey);
                out += point('L', xx, xy);
                pen = {true, xx, xy};
            }
            // The true end point is kept even when the segment was cut or dropped, so the next
            // segment keeps its real slope.
            prev = {true, x, y};
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    // With nothing visible the result is a lone move, which is still a valid path and draws no
    // line.
    return out.empty() ? "M0,0" : out;
}

// Paths with curves or other commands are limited number by number. Plain ones are returned as
// written, or clipped when far: limiting one coordinate of a distant point would tilt the line,
// while clipping keeps its direction.
std::string tame_path(std::string_view d) {
    auto commands = plain_path(d);
    if (!commands)
        return split_number_list(d);
    bool far = std::any_of(commands->begin(), commands->end(), [](const Command &c) {
        return std::any_of(c.numbers.begin(), c.numbers.end(),
                           [](double v) { return std::fabs(v) > kPlainLimit; });
    });
    return far ? clipped_path(*commands) : std::string(d);
}

// The search runs over the old text only, so inserted text is never matched again. The text sought
// must not be empty, since the search moves on by its length.
void replace_all(std::string &text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size())
        out.append(text, pos, hit - pos).append(to);
    out.append(text, pos);
    text = std::move(out);
}

} // namespace

std::string format_trimmed(double x) {
    std::string s = fmt::format("{:.2f}", x);
    // Two decimals are always written for a finite number, so the zeros stop at the point:
    // "100.00" becomes "100." and then "100", never "1".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    while (!s.empty() && s.back() == '.')
        s.pop_back();
    return s.empty() || s == "-" ? "0" : s;
}

void clamp_svg_number(std::string &token, std::string &output) {
    if (token.empty())
        return;
    double x = 0.0;
    // A token that cannot be read, or is within the limit, goes out exactly as written and loses
    // no digits.
    if (!quvo::read_double(token, x) || std::fabs(x) <= kLimit)
        output += token;
    else if (!std::isfinite(x))
        output += "0";
    else
        output += format_trimmed(std::clamp(x, -kLimit, kLimit));
    token.clear();
}

// Everything that is not part of a number is copied in place, so separators, command letters and
// units survive: "5em" comes out unchanged.
std::string split_number_list(std::string_view value) {
    std::string out, token;
    for (char c : value) {
        if ((c >= '0' && c <= '9') || c == '.') {
            token.push_back(c);
        } else if (c == '+' || c == '-') {
            // A sign after a finished number ends it and is copied by itself, and the next number
            // is then limited without it: "10-250000" becomes "10-100000".
            if (token.empty() || ends_in_exponent(token)) {
                token.push_back(c);
            } else {
                clamp_svg_number(token, out);
                out.push_back(c);
            }
        } else if (c == 'e' || c == 'E') {
            if (!token.empty())
                token.push_back(c);
            else
                out.push_back(c);
        } else {
            clamp_svg_number(token, out);
            out.push_back(c);
        }
    }
    clamp_svg_number(token, out);
    return out;
}

namespace {

// Shaded cells say "darker is larger": drawn see-through on a dark ground the strongest cells would be
// the brightest, so each cell gets the opaque colour it has on a white ground.
void opaque_shades(std::string &svg) {
    struct Shade {
        std::string_view cls;
        int r, g, b;
    };
    // The class names pick the cells, and the numbers are the red, green and blue of each at full
    // strength.
    constexpr std::array<Shade, 2> kShades = {Shade{"<rect class=\"quvop-hp\" ", 0xe0, 0x30, 0x6f},
                                              Shade{"<rect class=\"quvop-hn\" ", 0x7a, 0x5c, 0xf0}};
    constexpr std::string_view kOpacity = " fill-opacity=\"";
    for (const Shade &shade : kShades) {
        // Replacements happen behind the start of the tag, so the search position stays valid
        // while the text changes length.
        for (std::size_t at = svg.find(shade.cls); at != std::string::npos; at = svg.find(shade.cls, at + 1)) {
            const std::size_t end = svg.find('>', at);
            const std::size_t attr = svg.find(kOpacity, at);
            // An opacity found past the end of this tag belongs to a later element, so the cell is
            // left as it is.
            if (end == std::string::npos || attr == std::string::npos || attr > end)
                continue;
            const std::size_t value = attr + kOpacity.size();
            const std::size_t close = svg.find('"', value);
            double a = 1.0;
            if (close == std::string::npos || !quvo::read_double(svg.substr(value, close - value), a))
                continue;
            // Keeping the opacity within 0 to 1 keeps each mixed channel within 0 to 255, which is
            // two hex digits.
            a = std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 1.0;
            // Blends the colour over white: at opacity 0.5 the red 0xe0 (224) gives 239.5, rounded
            // to 240, or f0.
            auto mix = [a](int c) { return static_cast<int>(std::lround(255.0 + (c - 255.0) * a)); };
            // A style attribute wins over a class rule in a stylesheet; a plain fill attribute
            // would lose to it.
            svg.replace(attr, close + 1 - attr,
                        fmt::format(" style=\"fill:#{:02x}{:02x}{:02x}\"", mix(shade.r), mix(shade.g), mix(shade.b)));
        }
    }
}

} // namespace

std::string tame_figure_svg(std::string_view svg, bool dark) {
    std::string out;
    out.reserve(svg.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t eq = svg.find("=\"", pos);
        if (eq == std::string_view::npos)
            break;
        std::size_t name_start = eq;
        // The walk back stops at the end of the previous value, so a name never reaches into text
        // already copied.
        while (name_start > pos && is_name_char(svg[name_start - 1]))
            --name_start;
        std::string_view name = svg.substr(name_start, eq - name_start);
        std::size_t value_start = eq + 2;
        std::size_t close = svg.find('"', value_start);
        // A value with no closing quote ends the scan, and the text from pos on is copied
        // unchanged after the loop.
        if (close == std::string_view::npos)
            break;
        out.append(svg.substr(pos, value_start - pos));
        std::string_view value = svg.substr(value_start, close - value_start);
        if (std::find(kSelected.begin(), kSelected.end(), name) == kSelected.end())
            out.append(value);
        else if (name == "d" && name_start > 0 && svg[name_start - 1] == ' ')
            out += tame_path(value);
        else
            out += split_number_list(value);
        out.push_back('"');
        pos = close + 1;
    }
    out.append(svg.substr(pos));
    if (dark) {
        opaque_shades(out);
        // The values written on shaded cells stay dark: the cells keep their light ground.
        replace_all(out, ".quvop-ht{fill:#7f7c8a", ".quvop-ht{fill:#3d3b45");
        // These come after the rule for the cell values: run first, the second one would have
        // lightened that rule's grey, and it would no longer be found.
        replace_all(out, "#85828f", "#b4b1bf");
        replace_all(out, "#7f7c8a", "#b9b6c4");
        replace_all(out, "#8a8794", "#a19eac");
    }
    return out;
}

} // namespace kolvane
