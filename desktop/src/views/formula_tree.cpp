// Math trees: the validator every tree passes before layout, and the self-test's size check.
#include "views/formula.hpp"

#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace kolvane {
namespace {

using quvo::Json;

// Checks math trees before layout and offers helpers for building them and reporting their sizes.
// A node is an array with a text tag first and its arguments after it. validate_at checks depth,
// shape and tag length, then validate_arguments checks the arguments by tag and calls validate_at
// for child nodes, so the two recurse together. The first error found ends the walk, and nullopt
// means the tree is valid. check_formula runs this check, lays the tree out and rejects unusable
// sizes.
std::string arity_error(const std::string &tag, std::size_t n) {
    return fmt::format("unknown node {} with {} arguments", tag, n);
}

std::string text_error(const std::string &tag) {
    return fmt::format("{}: text", tag);
}

bool is_text_tag(std::string_view tag) {
    return tag == "i" || tag == "k" || tag == "n" || tag == "o" || tag == "p" || tag == "r" || tag == "t";
}

std::optional<std::string> validate_at(const Json &node, int depth);

// Validates the arguments of a node whose tag and shape were read; `a` holds tag then arguments.
std::optional<std::string> validate_arguments(const std::string &tag, const Json::Array &a, int depth) {
    // validate_at has already made sure that a is not empty, so the subtraction cannot wrap.
    const std::size_t n = a.size() - 1;
    auto child = [&](const Json &v) { return validate_at(v, depth + 1); };
    // Arguments after the first are accepted without being looked at.
    if (is_text_tag(tag)) {
        if (n < 1 || !a[1].is_string())
            return text_error(tag);
        return std::nullopt;
    }
    if (tag == "g") {
        if (n < 1 || !a[1].is_array())
            return std::string("g: row");
        for (const Json &item : a[1].as_array())
            if (auto e = child(item))
                return e;
        return std::nullopt;
    }
    if (tag == "s") {
        // A missing value and a non-finite one get the same error. Infinity or NaN let through
        // here would spread into sums of widths.
        std::optional<double> em = n >= 1 ? a[1].as_double() : std::nullopt;
        if (!em || !std::isfinite(*em))
            return space_node_error();
        return std::nullopt;
    }
    if (tag == "f") {
        if (n < 2)
            return arity_error(tag, n);
        if (auto e = child(a[1]))
            return e;
        return child(a[2]);
    }
    if (tag == "q") {
        if (n < 1)
            return arity_error(tag, n);
        if (auto e = child(a[1]))
            return e;
        return n >= 2 ? child(a[2]) : std::nullopt;
    }
    if (tag == "^" || tag == "_" || tag == "^_") {
        // "^_" takes three child nodes and the other two tags take two. Extra arguments are an
        // error here, while "f" and "q" accept them.
        if (n != (tag == "^_" ? 3u : 2u))
            return arity_error(tag, n);
        for (std::size_t i = 1; i <= n; ++i)
            if (auto e = child(a[i]))
                return e;
        return std::nullopt;
    }
    if (tag == "a") {
        if (n != 2)
            return arity_error(tag, n);
        if (!a[1].is_string())
            return text_error(tag);
        return child(a[2]);
    }
    if (tag == "d") {
        if (n != 3)
            return arity_error(tag, n);
        if (!a[1].is_string() || !a[2].is_string())
            return text_error(tag);
        return child(a[3]);
    }
    if (tag == "L") {
        if (n != 3)
            return arity_error(tag, n);
        if (!a[1].is_string())
            return text_error(tag);
        // Arguments 2 and 3 have to be present, but null is allowed in place of a node.
        for (std::size_t i = 2; i <= 3; ++i)
            if (!a[i].is_null())
                if (auto e = child(a[i]))
                    return e;
        return std::nullopt;
    }
    if (tag == "m") {
        if (n < 3)
            return arity_error(tag, n);
        if (!a[1].is_array())
            return std::string("m: rows");
        // Rows may be empty or differ in length. They are checked before the two texts, so an
        // error in a cell is reported first.
        for (const Json &row : a[1].as_array()) {
            if (!row.is_array())
                return std::string("m: row");
            for (const Json &cell : row.as_array())
                if (auto e = child(cell))
                    return e;
        }
        if (!a[2].is_string() || !a[3].is_string())
            return text_error(tag);
        return std::nullopt;
    }
    return arity_error(tag, n);
}

std::optional<std::string> validate_at(const Json &node, int depth) {
    // Tested before the node is read, which bounds the recursion on deep input. The root is level
    // 1, and the plain arrays that hold items, rows or cells add no level.
    if (depth > kMaxFormulaDepth)
        return fmt::format("nested deeper than {} levels", kMaxFormulaDepth);
    if (!node.is_array() || node.as_array().empty() || !node.as_array()[0].is_string())
        return fmt::format("not a node: {}", quvo::json_write(node));
    const Json::Array &a = node.as_array();
    const std::string &tag = a[0].as_string();
    // "^_" is the one known tag with two code points. Ill-formed bytes are replaced first, so the
    // count runs on well-formed text.
    if (tag != "^_" && quvo::unicode::code_point_count(quvo::unicode::replace_invalid_utf8(tag)) >= 2)
        return arity_error(tag, a.size() - 1);
    return validate_arguments(tag, a, depth);
}

} // namespace

std::optional<std::string> validate_formula(const Json &node) {
    return validate_at(node, 1);
}

std::string space_node_error() {
    return "s: em";
}

// Produces the shape the validator expects for "g": the tag, then one array with the nodes. An
// empty list is valid too.
Json formula_group(std::vector<Json> nodes) {
    return Json::array({Json::string("g"), Json::array(std::move(nodes))});
}

std::string formula_number_text(float x) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "inf" : "-inf";
    // The shortest digits come in scientific form; they are then written out without an exponent.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (ec != std::errc())
        return "NaN";
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    // from_chars reads a minus sign but not a plus, so a plus is stepped over.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
    // The decimal point sits after digit number exponent + 1.
    const int point = exponent + 1;
    // 1.5e-03 has digits 15 and point -2, giving 0.0015. 1.225e+01 has point 2, giving 12.25, and
    // 1.2e+03 has point 4, giving 1200.
    if (point <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point)) + "." +
               digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

std::variant<FormulaExtent, std::string> check_formula(TextShaper &shaper, const Json &node, float size) {
    if (auto error = validate_formula(node))
        return *error;
    const FormulaColour white = formula_rgba(255, 255, 255);
    FormulaContext ctx{shaper, white, white};
    FormulaLayout l = layout_formula(ctx, node, FormulaStyle{size, size, true});
    // A zero or negative width fails as well as a non-finite one, whereas ascent and descent only
    // have to be finite.
    if (!std::isfinite(l.width) || !std::isfinite(l.ascent) || !(l.width > 0.0f) || !std::isfinite(l.descent))
        return fmt::format("empty or not finite: {} x {}+{}", formula_number_text(l.width),
                           formula_number_text(l.ascent), formula_number_text(l.descent));
    return FormulaExtent{l.width, l.ascent, l.descent};
}

} // namespace kolvane
