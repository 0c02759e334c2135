// Test support: the box of every text element of a figure document, from the measured widths of the
// fonts it names, so tests can tell a text that runs off the canvas or over another text.
#pragma once

#include <quvo/text_width.hpp>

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

// Boxes of the document's text elements, moved by the translations of the groups around them; a text
// turned by rotate(-90) about translate(x, y) gets the box it covers after the turn.
inline std::vector<TextBox> text_boxes(std::string_view svg) {
    std::vector<TextBox> boxes;
    std::vector<std::pair<double, double>> groups; // the offset each open group adds
    double dx = 0.0;
    double dy = 0.0;
    for (std::size_t pos = svg.find('<'); pos != std::string_view::npos; pos = svg.find('<', pos + 1)) {
        if (svg.compare(pos, 3, "<g ") == 0 || svg.compare(pos, 3, "<g>") == 0) {
            std::string_view tag = svg.substr(pos, svg.find('>', pos) - pos);
            std::string t = svg_attribute(tag, "transform");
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
            continue;
        }
        if (svg.compare(pos, 4, "</g>") == 0) {
            if (!groups.empty()) {
                dx -= groups.back().first;
                dy -= groups.back().second;
                groups.pop_back();
            }
            continue;
        }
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
