// Test support: the box of every text element of a figure document, from the measured widths of the
// fonts it names, so tests can tell a text that runs off the canvas or over another text.
#pragma once

#include <quvo/text_width.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo::testing {

struct TextBox {
    std::string text;
    std::string cls;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

inline std::string svg_attribute(std::string_view tag, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    std::size_t at = tag.find(key);
    if (at == std::string_view::npos)
        return "";
    at += key.size();
    return std::string(tag.substr(at, tag.find('"', at) - at));
}

inline std::string xml_unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        std::size_t semi = text.find(';', i);
        std::string_view ent = text.substr(i + 1, semi - i - 1);
        out += ent == "amp" ? "&" : ent == "lt" ? "<" : ent == "gt" ? ">" : ent == "quot" ? "\"" : "?";
        i = semi;
    }
    return out;
}

// Follows the translate() offsets of nested groups: true when the tag at pos opened or closed a group.
inline bool follow_group(std::string_view svg, std::size_t pos, std::vector<std::pair<double, double>> &groups,
                         double &dx, double &dy) {
    if (svg.compare(pos, 3, "<g ") == 0 || svg.compare(pos, 3, "<g>") == 0) {
        std::string t = svg_attribute(svg.substr(pos, svg.find('>', pos) - pos), "transform");
        double gx = 0.0;
        double gy = 0.0;
        if (t.rfind("translate(", 0) == 0) {
            gx = std::strtod(t.c_str() + 10, nullptr);
            std::size_t comma = t.find(',');
            gy = comma == std::string::npos ? 0.0 : std::strtod(t.c_str() + comma + 1, nullptr);
        }
        groups.emplace_back(gx, gy);
        dx += gx;
        dy += gy;
        return true;
    }
    if (svg.compare(pos, 4, "</g>") == 0) {
        if (!groups.empty()) {
            dx -= groups.back().first;
            dy -= groups.back().second;
            groups.pop_back();
        }
        return true;
    }
    return false;
}

// Boxes of the document's text elements, moved by the translations of the groups around them; a text
// turned by rotate(-90) about translate(x, y) gets the box it covers after the turn.
inline std::vector<TextBox> text_boxes(std::string_view svg) {
    std::vector<TextBox> boxes;
    std::vector<std::pair<double, double>> groups; // the offset each open group adds
    double dx = 0.0;
    double dy = 0.0;
    for (std::size_t pos = svg.find('<'); pos != std::string_view::npos; pos = svg.find('<', pos + 1)) {
        if (follow_group(svg, pos, groups, dx, dy))
            continue;
        if (svg.compare(pos, 6, "<text ") != 0)
            continue;
        std::size_t close = svg.find('>', pos);
        std::size_t end = svg.find("</text>", close);
        std::string_view tag = svg.substr(pos, close - pos);
        std::string text = xml_unescape(svg.substr(close + 1, end - close - 1));
        TextStyle style = text_style(svg_attribute(tag, "class"));
        std::string size = svg_attribute(tag, "font-size");
        if (!size.empty() && svg_attribute(tag, "class") == "quvop-ht")
            style.size = std::strtod(size.c_str(), nullptr);
        double w = text_width(text, style);
        std::string anchor = svg_attribute(tag, "text-anchor");
        double shift = anchor == "end" ? w : anchor == "middle" ? w / 2 : 0.0;
        std::string transform = svg_attribute(tag, "transform");
        TextBox box{text, svg_attribute(tag, "class"), 0, 0, 0, 0};
        if (transform.rfind("translate(", 0) == 0) {
            double tx = std::strtod(transform.c_str() + 10, nullptr) + dx;
            double ty = std::strtod(transform.c_str() + transform.find(',') + 1, nullptr) + dy;
            // After rotate(-90) the text runs upwards from (tx, ty).
            box.left = tx - style.size * 0.8;
            box.right = tx + style.size * 0.25;
            box.bottom = ty + shift;
            box.top = box.bottom - w;
        } else {
            double x = std::strtod(svg_attribute(tag, "x").c_str(), nullptr) + dx;
            double y = std::strtod(svg_attribute(tag, "y").c_str(), nullptr) + dy;
            box.left = x - shift;
            box.right = box.left + w;
            box.top = y - style.size * 0.8;
            box.bottom = y + style.size * 0.25;
        }
        boxes.push_back(box);
        pos = end;
    }
    return boxes;
}

// The first text of the document that reaches past its canvas, as "text [left, right]"; empty when
// every text is inside.
inline std::string text_past_canvas(std::string_view svg, double width = 520.0) {
    std::string height_text = svg_attribute(svg.substr(0, svg.find('>')), "height");
    double height = height_text.empty() ? 340.0 : std::strtod(height_text.c_str(), nullptr);
    for (const TextBox &b : text_boxes(svg))
        if (b.left < 0.0 || b.right > width || b.top < 0.0 || b.bottom > height)
            return b.text + " [" + std::to_string(b.left) + ", " + std::to_string(b.right) + "] x [" +
                   std::to_string(b.top) + ", " + std::to_string(b.bottom) + "]";
    return "";
}

// The first two texts whose boxes overlap by more than a pixel each way, or empty.
inline std::string overlapping_texts(std::string_view svg) {
    std::vector<TextBox> boxes = text_boxes(svg);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const TextBox &a = boxes[i];
            const TextBox &b = boxes[j];
            if (a.text.empty() || b.text.empty())
                continue;
            if (a.left + 1 < b.right && b.left + 1 < a.right && a.top + 1 < b.bottom && b.top + 1 < a.bottom)
                return "\"" + a.text + "\" and \"" + b.text + "\"";
        }
    return "";
}

} // namespace quvo::testing

namespace quvo::testing {

// The rectangles of one class prefix ("quvop-s" for bands), as left, top, right, bottom with the
// translations of the groups around them.
struct RectBox {
    std::string cls;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

inline std::vector<RectBox> rect_boxes(std::string_view svg, std::string_view class_prefix) {
    std::vector<RectBox> out;
    std::vector<std::pair<double, double>> groups;
    double dx = 0.0;
    double dy = 0.0;
    for (std::size_t pos = svg.find('<'); pos != std::string_view::npos; pos = svg.find('<', pos + 1)) {
        if (follow_group(svg, pos, groups, dx, dy))
            continue;
        if (svg.compare(pos, 6, "<rect ") != 0)
            continue;
        std::string_view tag = svg.substr(pos, svg.find('>', pos) - pos);
        std::string cls = svg_attribute(tag, "class");
        if (cls.rfind(class_prefix, 0) != 0)
            continue;
        double x = std::strtod(svg_attribute(tag, "x").c_str(), nullptr) + dx;
        double y = std::strtod(svg_attribute(tag, "y").c_str(), nullptr) + dy;
        double w = std::strtod(svg_attribute(tag, "width").c_str(), nullptr);
        double h = std::strtod(svg_attribute(tag, "height").c_str(), nullptr);
        out.push_back({cls, x, y, x + w, y + h});
    }
    return out;
}

// A number written in a tick label, or none for a label that is not one number.
inline bool tick_number(const std::string &text, double &value) {
    std::string t = text;
    for (std::size_t at = t.find("\u2212"); at != std::string::npos; at = t.find("\u2212"))
        t.replace(at, 3, "-");
    char *end = nullptr;
    value = std::strtod(t.c_str(), &end);
    return !t.empty() && end == t.c_str() + t.size();
}

// What a reader could misread in a figure: the first fault found, or empty. Tick labels that repeat
// their neighbour, texts over texts or off the canvas, numbers cut inside, band keys drawn over another
// band, several curve colours in one panel without a key for each, captions that speak of what the
// figure does not draw, and values written as "inf" or "nan".
inline std::string figure_faults(std::string_view svg, std::string_view caption, std::string_view title = "") {
    std::vector<TextBox> boxes = text_boxes(svg);
    if (std::string s = text_past_canvas(svg); !s.empty())
        return "off the canvas: " + s;
    if (std::string s = overlapping_texts(svg); !s.empty())
        return "texts overlap: " + s;
    // Neighbouring tick labels on one axis: x labels share a baseline, y labels a right edge.
    // Each label belongs to the panel (frame) beside it, so stacked panels are told apart.
    const std::vector<RectBox> frames = rect_boxes(svg, "quvop-f");
    auto panel_of = [&](const TextBox &b) {
        const double cy = (b.top + b.bottom) / 2;
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (cy >= frames[i].top - 12 && cy <= frames[i].bottom + 30)
                return static_cast<int>(i);
        return -1;
    };
    std::vector<std::vector<const TextBox *>> axes;
    std::vector<std::pair<int, double>> axis_keys;
    for (const TextBox &b : boxes) {
        if (b.cls != "quvop-t")
            continue;
        double v = 0.0;
        if (!tick_number(b.text, v) && b.text.find("e+") == std::string::npos)
            continue;
        // 0: a row on one baseline; 1: a column on one right edge, within one panel.
        for (int kind = 0; kind < 2; ++kind) {
            double at = kind == 0 ? b.bottom : b.right + 10000.0 * panel_of(b);
            bool found = false;
            for (std::size_t i = 0; i < axis_keys.size(); ++i)
                if (axis_keys[i].first == kind && std::abs(axis_keys[i].second - at) < 0.05) {
                    axes[i].push_back(&b);
                    found = true;
                }
            if (!found) {
                axis_keys.emplace_back(kind, at);
                axes.push_back({&b});
            }
        }
    }
    for (std::size_t i = 0; i < axes.size(); ++i) {
        std::vector<const TextBox *> &axis = axes[i];
        if (axis.size() < 2)
            continue;
        std::sort(axis.begin(), axis.end(), [&](const TextBox *a, const TextBox *b) {
            return axis_keys[i].first == 0 ? a->left < b->left : a->top < b->top;
        });
        for (std::size_t k = 1; k < axis.size(); ++k)
            if (axis[k]->text == axis[k - 1]->text)
                return "repeated tick label: " + axis[k]->text;
    }
    // Two texts on one baseline so close that they read as one phrase (a key run into a marker label).
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            const TextBox &a = boxes[i];
            const TextBox &b = boxes[j];
            if (i == j || a.text.empty() || b.text.empty() || std::abs(a.bottom - b.bottom) > 3.0 ||
                a.bottom - a.top > 30 || b.bottom - b.top > 30)
                continue; // turned texts (axis titles) run along no line
            const double gap = b.left - a.right;
            if (gap >= -1.0 && gap < 5.0)
                return "texts run together: \"" + a.text + "\" \"" + b.text + "\"";
        }
    // Keys: every entry names its own series, so no two entries share a label or a colour.
    {
        struct Entry {
            std::string first;  // swatch class
            std::string second; // label
            double y;           // on the canvas: a panel's key is told from another panel's
        };
        std::vector<Entry> entries;
        std::vector<std::pair<double, double>> groups;
        double gx = 0.0;
        double gy = 0.0;
        for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
            if (follow_group(svg, at, groups, gx, gy) || svg.compare(at, 6, "<rect ") != 0)
                continue;
            const std::size_t close = svg.find('>', at);
            std::string_view tag = svg.substr(at, close - at);
            if (svg_attribute(tag, "height") != "10" || std::strtod(svg_attribute(tag, "width").c_str(), nullptr) > 14)
                continue;
            const std::size_t next = close + 1;
            if (svg.compare(next, 6, "<text ") != 0)
                continue;
            const std::size_t text_at = svg.find('>', next) + 1;
            entries.push_back({svg_attribute(tag, "class"),
                               xml_unescape(svg.substr(text_at, svg.find("</text>", text_at) - text_at)),
                               std::strtod(svg_attribute(tag, "y").c_str(), nullptr) + gy});
        }
        // A key's colour is one its series is drawn in: a line or dot of that colour, or a bar.
        for (const Entry &e : entries) {
            static const char *sets[4][3] = {{"quvop-b", "quvop-c", "quvop-d"},
                                             {"quvop-b2", "quvop-c2", "quvop-d2"},
                                             {"quvop-b3", "quvop-c3", "quvop-d3"},
                                             {"quvop-b4", "quvop-c4", "quvop-d4"}};
            for (const auto &set : sets) {
                if (e.first != set[0])
                    continue;
                bool drawn = false;
                for (int k = 1; k < 3 && !drawn; ++k)
                    drawn = svg.find(std::string("class=\"") + set[k] + "\"") != std::string_view::npos;
                const std::string bar = std::string("<rect class=\"") + set[0] + "\"";
                for (std::size_t at = svg.find(bar); at != std::string_view::npos && !drawn; at = svg.find(bar, at + 1))
                    drawn = svg_attribute(svg.substr(at, svg.find('>', at) - at), "height") != "10";
                if (!drawn)
                    return "key colour drawn nowhere: " + e.second;
            }
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                if (std::abs(entries[i].y - entries[j].y) > 64)
                    continue;
                if (entries[i].second == entries[j].second)
                    return "key repeats a label: " + entries[i].second;
                if (entries[i].first == entries[j].first)
                    return "key gives one colour to \"" + entries[i].second + "\" and \"" + entries[j].second + "\"";
            }
    }
    // A number cut inside: a digit (perhaps with its decimal point) right before an ellipsis.
    auto cut_number = [](std::string_view text) -> bool {
        for (std::string_view dots : {std::string_view("\u2026"), std::string_view("...")}) {
            for (std::size_t at = text.find(dots); at != std::string_view::npos; at = text.find(dots, at + 1)) {
                std::size_t k = at;
                while (k > 0 && text[k - 1] == '.')
                    --k;
                if (k > 0 && text[k - 1] >= '0' && text[k - 1] <= '9')
                    return true;
            }
        }
        return false;
    };
    for (const TextBox &b : boxes)
        if (cut_number(b.text))
            return "number cut: " + b.text;
    // A value left out: a name given as "= ..." shows no number at all.
    for (const TextBox &b : boxes)
        for (std::string_view gone : {"= \u2026", "= ..."})
            if (b.text.find(gone) != std::string::npos)
                return "value left out: " + b.text;
    // An ellipsis broken over two lines: one line ends in dots that the next one goes on with.
    for (const TextBox &b : boxes)
        if (b.text.starts_with("..") || (b.text.starts_with(".") && b.text.size() > 1 && b.text[1] == ' '))
            return "line starts inside an ellipsis: " + b.text;
    // Bars that run past the frame of their chart without a word about it.
    {
        const std::vector<RectBox> frames = rect_boxes(svg, "quvop-f");
        const bool noted = svg.find("off the axis") != std::string_view::npos ||
                           svg.find("clipped") != std::string_view::npos;
        for (const RectBox &bar : rect_boxes(svg, "quvop-b")) {
            if (bar.bottom - bar.top == 10.0 && bar.right - bar.left <= 14.0)
                continue; // a legend swatch
            const double cx = (bar.left + bar.right) / 2;
            for (const RectBox &frame : frames)
                if (frame.left <= cx && cx <= frame.right && bar.bottom > frame.top && bar.top < frame.bottom &&
                    (bar.top < frame.top - 1 || bar.bottom > frame.bottom + 1) && !noted)
                    return "bar past its axis without a note";
        }
    }
    // Points and stems drawn past the clip of their panel: the axis hides them without a word.
    {
        const bool noted = svg.find("off the axis") != std::string_view::npos ||
                           svg.find("clipped") != std::string_view::npos;
        std::string clip;
        for (std::size_t pos = svg.find('<'); pos != std::string_view::npos && !noted; pos = svg.find('<', pos + 1)) {
            std::string_view tag = svg.substr(pos, svg.find('>', pos) - pos);
            if (tag.starts_with("<g ")) {
                std::string c = svg_attribute(tag, "clip-path");
                if (c.starts_with("url(#"))
                    clip = c.substr(5, c.size() - 6);
                continue;
            }
            if (tag.starts_with("</g") || clip.empty())
                continue;
            std::vector<std::pair<double, double>> points;
            if (tag.starts_with("<circle ")) {
                points.emplace_back(std::strtod(svg_attribute(tag, "cx").c_str(), nullptr),
                                    std::strtod(svg_attribute(tag, "cy").c_str(), nullptr));
            } else if (tag.starts_with("<path ")) {
                // A stem: one straight move and line.
                const std::string d = svg_attribute(tag, "d");
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                if (std::sscanf(d.c_str(), "M%lf,%lf L%lf,%lf", &x1, &y1, &x2, &y2) == 4 &&
                    d.find('L', d.find('L') + 1) == std::string::npos && std::abs(x1 - x2) < 0.05)
                    points.emplace_back(x2, y2);
            }
            if (points.empty())
                continue;
            const std::size_t def = svg.find("id=\"" + clip + "\"");
            if (def == std::string_view::npos)
                continue;
            const std::size_t rect_at = svg.find("<rect ", def);
            std::string_view rect = svg.substr(rect_at, svg.find('>', rect_at) - rect_at);
            const double left = std::strtod(svg_attribute(rect, "x").c_str(), nullptr);
            const double top = std::strtod(svg_attribute(rect, "y").c_str(), nullptr);
            const double right = left + std::strtod(svg_attribute(rect, "width").c_str(), nullptr);
            const double bottom = top + std::strtod(svg_attribute(rect, "height").c_str(), nullptr);
            for (const auto &[x, y] : points)
                if (x < left - 1 || x > right + 1 || y < top - 1 || y > bottom + 1)
                    return "point past its axis without a note: " + std::string(tag);
        }
    }
    if (cut_number(caption))
        return "number cut in the caption";
    if (cut_number(title))
        return "number cut in the title: " + std::string(title);
    // Values written as "inf" or "nan": a label that is one, or one given as a value ("= inf", "inf dB").
    auto word = [](std::string_view text, std::string_view w) {
        if (text == w)
            return true;
        for (std::size_t at = text.find(w); at != std::string_view::npos; at = text.find(w, at + 1)) {
            bool before = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
            bool after = at + w.size() >= text.size() || !std::isalpha(static_cast<unsigned char>(text[at + w.size()]));
            if (!before || !after)
                continue;
            std::size_t b = at;
            while (b > 0 && (text[b - 1] == ' ' || text[b - 1] == '-' || text[b - 1] == '+'))
                --b;
            const bool given = b > 0 && text[b - 1] == '=';
            const bool unit = text.substr(at + w.size()).starts_with(" dB");
            if (given || unit)
                return true;
        }
        return false;
    };
    for (const TextBox &b : boxes)
        if (word(b.text, "inf") || word(b.text, "nan"))
            return "inf or nan in: " + b.text;
    if (word(caption, "inf") || word(caption, "nan"))
        return "inf or nan in the caption";
    // Numbers rounded into others: a value with no sign but "-0", a prefix past its range ("5e+287 TV",
    // "2000 TW"), and on a count axis a count in e-notation ("1e+04" for 10002).
    auto minus_zero = [](std::string_view text) {
        for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 1)) {
            const bool before = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '.');
            const char next = at + 2 < text.size() ? text[at + 2] : ' ';
            if (before && !std::isdigit(static_cast<unsigned char>(next)) && next != '.' && next != 'e')
                return true;
        }
        return false;
    };
    auto prefix_past_range = [](std::string_view text) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (!std::isdigit(static_cast<unsigned char>(text[at])))
                continue;
            std::size_t end = at;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         ((text[end] == 'e' || text[end] == '+' || text[end] == '-') && end > at)))
                ++end;
            const std::string_view number = text.substr(at, end - at);
            const bool exponent = number.find('e') != std::string_view::npos;
            const bool four_digits = number.find('.') == std::string_view::npos && number.size() >= 4;
            for (const char *p : {" p", " n", " m", " k", " M", " G", " T"}) {
                const std::string_view rest = text.substr(end);
                if (rest.size() >= 3 && rest.starts_with(p) && std::isalpha(static_cast<unsigned char>(rest[2])) &&
                    (exponent || four_digits) && (rest[2] == 'H' || rest[2] == 'V' || rest[2] == 'W' || rest[2] == 'A'))
                    return true;
            }
            at = end;
        }
        return false;
    };
    const bool count_axis = svg.find("(count)") != std::string_view::npos;
    for (const TextBox &b : boxes) {
        if (minus_zero(b.text))
            return "-0 in: " + b.text;
        if (prefix_past_range(b.text))
            return "prefix past its range in: " + b.text;
        if (count_axis && b.text.find("e+") != std::string::npos)
            return "a count in e-notation: " + b.text;
    }
    // The inputs sentence quotes what was typed, "-0" included.
    if (minus_zero(caption.substr(0, caption.find(" Your inputs:"))))
        return "-0 in the caption";
    if (prefix_past_range(caption))
        return "prefix past its range in the caption";
    // A heading cut after a value: the values behind the "…" are hidden.
    for (const TextBox &b : boxes)
        if (b.text.ends_with("; \u2026") || b.text.ends_with(";\u2026"))
            return "value hidden behind an ellipsis: " + b.text;
    // A sweep marked at the user's input names that input's value on the mark, as the caption does.
    if (const std::size_t at = caption.find("Marked: your "); at != std::string_view::npos) {
        const std::string_view rest = caption.substr(at + 13);
        const std::size_t eq = rest.find(" = ");
        const std::size_t stop = rest.find_first_of(" ", eq + 3);
        if (eq != std::string_view::npos && stop != std::string_view::npos) {
            const std::string mark = "at " + std::string(rest.substr(0, stop));
            bool labelled = false; // a mark may go without a label where keys leave it no room
            bool named = false;
            for (const TextBox &b : boxes) {
                if (b.cls != "quvop-mt" || b.bottom < 30)
                    continue; // the heading
                labelled = true;
                named = named || b.text.find(mark) != std::string::npos;
            }
            if (labelled && !named)
                return "marker without its input value (" + mark + ")";
        }
    }
    // Labels drawn on an opaque disc (a conductor) in a colour that does not stand out from it.
    {
        std::vector<std::pair<std::pair<double, double>, double>> discs;
        for (std::size_t at = svg.find("<circle class=\"quvop-kd\""); at != std::string_view::npos;
             at = svg.find("<circle class=\"quvop-kd\"", at + 1)) {
            std::string_view tag = svg.substr(at, svg.find('>', at) - at);
            discs.push_back({{std::strtod(svg_attribute(tag, "cx").c_str(), nullptr),
                              std::strtod(svg_attribute(tag, "cy").c_str(), nullptr)},
                             std::strtod(svg_attribute(tag, "r").c_str(), nullptr)});
        }
        for (const TextBox &b : boxes)
            for (const auto &[c, r] : discs) {
                const double x = std::clamp(c.first, b.left, b.right);
                const double y = std::clamp(c.second, b.top, b.bottom);
                if (std::hypot(x - c.first, y - c.second) < r - 1)
                    return "label on the disc: " + b.text;
            }
    }
    // Shaded cells: see-through cells must neither overlap (darker seams) nor, where they meet, be
    // anti-aliased at their shared edge (lighter seams).
    {
        std::vector<std::pair<RectBox, bool>> cells; // the cell, drawn with crisp edges
        for (std::size_t at = svg.find("<rect class=\"quvop-h"); at != std::string_view::npos;
             at = svg.find("<rect class=\"quvop-h", at + 1)) {
            std::string_view tag = svg.substr(at, svg.find('>', at) - at);
            if (svg_attribute(tag, "fill-opacity").empty())
                continue;
            const double x = std::strtod(svg_attribute(tag, "x").c_str(), nullptr);
            const double y = std::strtod(svg_attribute(tag, "y").c_str(), nullptr);
            cells.push_back({{"", x, y, x + std::strtod(svg_attribute(tag, "width").c_str(), nullptr),
                              y + std::strtod(svg_attribute(tag, "height").c_str(), nullptr)},
                             svg_attribute(tag, "shape-rendering") == "crispEdges"});
        }
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t j = i + 1; j < cells.size(); ++j) {
                const RectBox &a = cells[i].first;
                const RectBox &b = cells[j].first;
                const bool across = a.left - 0.05 < b.right && b.left - 0.05 < a.right;
                const bool down = a.top - 0.05 < b.bottom && b.top - 0.05 < a.bottom;
                if (a.left + 0.05 < b.right && b.left + 0.05 < a.right && a.top + 0.05 < b.bottom &&
                    b.top + 0.05 < a.bottom)
                    return "see-through cells overlap";
                if (across && down && !(cells[i].second && cells[j].second))
                    return "see-through cells drawn anti-aliased where they meet";
            }
    }
    // Band keys: a key box on a band of another colour does not show its own.
    std::vector<RectBox> bands = rect_boxes(svg, "quvop-s");
    for (const RectBox &key : bands) {
        if (key.bottom - key.top > 12)
            continue;
        double cx = (key.left + key.right) / 2;
        double cy = (key.top + key.bottom) / 2;
        for (const RectBox &band : bands)
            if (band.bottom - band.top > 12 && band.cls != key.cls && band.left <= cx && cx <= band.right &&
                band.top <= cy && cy <= band.bottom)
                return "band key " + key.cls + " drawn over band " + band.cls;
    }
    // Curve colours: within one clipped panel, two or more colours need a key box of each colour.
    {
        const char *colour_names[] = {"pink", "green", "violet"};
        auto colour_of = [](const std::string &cls) -> int {
            static const char *sets[3][2] = {{"quvop-c", "quvop-d"}, {"quvop-c2", "quvop-d2"}, {"quvop-c3", "quvop-d3"}};
            for (int c = 0; c < 3; ++c)
                for (const char *s : sets[c])
                    if (cls == s)
                        return c;
            return -1;
        };
        std::vector<std::pair<std::string, int>> seen; // clip id, colour bits
        std::string clip;
        for (std::size_t pos = svg.find('<'); pos != std::string_view::npos; pos = svg.find('<', pos + 1)) {
            std::string_view tag = svg.substr(pos, svg.find('>', pos) - pos);
            if (tag.starts_with("<g ")) {
                std::string c = svg_attribute(tag, "clip-path");
                if (!c.empty())
                    clip = c;
                continue;
            }
            if (!tag.starts_with("<path ") && !tag.starts_with("<circle "))
                continue;
            int colour = colour_of(svg_attribute(tag, "class"));
            if (colour < 0 || clip.empty())
                continue;
            auto it = std::find_if(seen.begin(), seen.end(), [&](const auto &s) { return s.first == clip; });
            if (it == seen.end())
                seen.emplace_back(clip, 1 << colour);
            else
                it->second |= 1 << colour;
        }
        const char *keys[] = {"class=\"quvop-b\" x=", "class=\"quvop-b2\" x=", "class=\"quvop-b3\" x="};
        for (const auto &[id, bits] : seen) {
            if ((bits & (bits - 1)) == 0)
                continue;
            for (int c = 0; c < 3; ++c) {
                if (!(bits & (1 << c)))
                    continue;
                std::string key = std::string("<rect ") + keys[c];
                bool keyed = false;
                for (std::size_t at = svg.find(key); at != std::string_view::npos; at = svg.find(key, at + 1)) {
                    std::string_view tag = svg.substr(at, svg.find('>', at) - at);
                    if (svg_attribute(tag, "height") == "10")
                        keyed = true;
                }
                if (!keyed)
                    return std::string("curve colour without a key: ") + colour_names[c] + " in " + id;
            }
        }
    }
    // Captions true to the axes.
    if (caption.find("dB per decade") != std::string_view::npos) {
        bool db_axis = false;
        for (const TextBox &b : boxes)
            if (b.cls == "quvop-l" && b.text.find("dB") != std::string::npos)
                db_axis = true;
        if (!db_axis)
            return "caption speaks of dB per decade without a dB axis";
    }
    if (caption.find("Marked") != std::string_view::npos &&
        svg.find("class=\"quvop-m\"") == std::string_view::npos)
        return "caption says Marked but no point is marked";
    return "";
}

} // namespace quvo::testing
