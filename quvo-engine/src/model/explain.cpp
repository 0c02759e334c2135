// Explanation templates filled from an answer's inputs and outputs, and the value-to-text rule they share.
#include "explain.hpp"

#include <quvo/num_read.hpp>
#include <quvo/value.hpp>

#include <cmath>

namespace quvo {

namespace {

constexpr unsigned kValueDigits = 6;
// Values nest no deeper than parsed JSON does; built ones are cut off here rather than overflow the stack.
constexpr int kMaxValueDepth = 512;

bool is_name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

bool is_name(std::string_view s) {
    if (s.empty() || !is_name_start(s.front())) return false;
    for (char c : s)
        if (!is_name_char(c)) return false;
    return true;
}

std::optional<PlaceholderKind> kind_of(std::string_view s) {
    if (s == "in") return PlaceholderKind::In;
    if (s == "out") return PlaceholderKind::Out;
    if (s == "val") return PlaceholderKind::Val;
    if (s == "unit") return PlaceholderKind::Unit;
    return std::nullopt;
}

double number_value(const Json& j) {
    double x = NAN;
    if (!read_double(j.number_text(), x)) return NAN;
    return x;
}

std::optional<std::string> value_text(const Json& v, int depth);

std::optional<std::string> complex_text(const Json& re, const Json& im) {
    if (!re.is_number() || !im.is_number()) return std::nullopt;
    double r = number_value(re);
    double i = number_value(im);
    // Negative zero keeps its sign; NaN shows as "+ nan".
    bool minus = !std::isnan(i) && std::signbit(i);
    return format_sig(r, kValueDigits) + (minus ? " - " : " + ") + format_sig(std::fabs(i), kValueDigits) + "i";
}

std::optional<std::string> value_text(const Json& v, int depth) {
    if (depth > kMaxValueDepth) return std::nullopt;
    switch (v.kind()) {
    case Json::Kind::Null: return std::nullopt;
    case Json::Kind::Bool: return v.as_bool() ? "yes" : "no";
    case Json::Kind::Number: {
        const std::string_view text = v.number_text();
        if (text.find_first_of(".eE") != std::string_view::npos) return format_sig(number_value(v), kValueDigits);
        return text == "-0" ? std::string("0") : std::string(text);
    }
    case Json::Kind::String: return v.as_string();
    case Json::Kind::Array: {
        std::string out = "[";
        bool first = true;
        for (const Json& item : v.as_array()) {
            auto t = value_text(item, depth + 1);
            if (!t) return std::nullopt;
            if (!first) out += ", ";
            out += *t;
            first = false;
        }
        return out + "]";
    }
    case Json::Kind::Object: {
        const Json* re = v.find("re");
        const Json* im = v.find("im");
        if (v.as_object().size() == 2 && re && im) return complex_text(*re, *im);
        std::string out = "{";
        bool first = true;
        for (const JsonMember& m : v.as_object()) {
            auto t = value_text(m.value, depth + 1);
            if (!t) return std::nullopt;
            if (!first) out += ", ";
            out += m.key + ": " + *t;
            first = false;
        }
        return out + "}";
    }
    }
    return std::nullopt;
}

const Json* entry_map(const Json& context, std::string_view key) {
    const Json* map = context.is_object() ? context.find(key) : nullptr;
    return map && map->is_object() ? map : nullptr;
}

const Json* lookup(const Json* map, std::string_view name) { return map ? map->find(name) : nullptr; }

// The entry's unit for display. "1" is no unit, and neither is "": the desktop sends an empty unit for
// inputs without one, which would otherwise leave "3000 ." in the sentence.
std::optional<std::string> unit_text(const Json& entry) {
    const Json* unit = entry.find("unit");
    if (!unit || unit->is_null()) return std::nullopt;
    std::string text = unit->is_string() ? unit->as_string() : json_write(*unit);
    if (text == "1" || text.empty()) return std::nullopt;
    return text;
}

// The text a placeholder stands for; empty when it cannot be filled.
std::optional<std::string> fill(const Placeholder& ph, const Json* inputs, const Json* outputs) {
    const Json* entry = nullptr;
    switch (ph.kind) {
    case PlaceholderKind::In: entry = lookup(inputs, ph.name); break;
    case PlaceholderKind::Out: entry = lookup(outputs, ph.name); break;
    case PlaceholderKind::Val:
    case PlaceholderKind::Unit:
        entry = lookup(outputs, ph.name);
        if (!entry) entry = lookup(inputs, ph.name);
        break;
    }
    if (!entry || !entry->is_object()) return std::nullopt;
    auto unit = unit_text(*entry);
    if (ph.kind == PlaceholderKind::Unit) return unit;
    const Json* value = entry->find("value");
    if (!value) return std::nullopt;
    auto text = explain_value(*value);
    if (!text) return std::nullopt;
    if (unit) *text += " " + *unit;
    return text;
}

}  // namespace

std::optional<Placeholder> explain_placeholder(std::string_view rest) {
    // A kind has at most four letters, so a first ":" further on cannot follow one; looking no further
    // keeps a template full of braces linear.
    std::size_t colon = rest.substr(0, 5).find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto kind = kind_of(rest.substr(0, colon));
    if (!kind) return std::nullopt;
    // The first "}" must end a run of name characters, so the run is scanned instead of searched past.
    std::size_t close = colon + 1;
    while (close < rest.size() && is_name_char(rest[close])) ++close;
    if (close >= rest.size() || rest[close] != '}') return std::nullopt;
    std::string_view name = rest.substr(colon + 1, close - colon - 1);
    if (!is_name(name)) return std::nullopt;
    return Placeholder{*kind, name, close + 1};
}

std::optional<std::string> explain_value(const Json& value) { return value_text(value, 0); }

std::optional<std::string> explain_text(std::string_view tmpl, const Json& context) {
    const Json* inputs = entry_map(context, "inputs");
    const Json* outputs = entry_map(context, "outputs");
    std::string out;
    out.reserve(tmpl.size() + 32);
    bool complete = true;
    std::size_t pos = 0;
    // The whole template is walked even after a failure; one unfilled placeholder spoils the result.
    while (pos < tmpl.size()) {
        std::size_t brace = tmpl.find('{', pos);
        if (brace == std::string_view::npos) {
            out.append(tmpl.substr(pos));
            break;
        }
        out.append(tmpl.substr(pos, brace - pos));
        auto ph = explain_placeholder(tmpl.substr(brace + 1));
        if (!ph) {
            out.push_back('{');
            pos = brace + 1;
            continue;
        }
        if (auto text = fill(*ph, inputs, outputs))
            out += *text;
        else
            complete = false;
        pos = brace + 1 + ph->consumed;
    }
    if (!complete) return std::nullopt;
    return out;
}

std::optional<std::string> explain_text(std::string_view tmpl, std::string_view context_json) {
    auto context = json_parse(context_json);
    return explain_text(tmpl, context ? *context : Json::object());
}

std::optional<std::string> explain_value(std::string_view value_json) {
    auto value = json_parse(value_json);
    if (!value) return std::nullopt;
    return explain_value(*value);
}

}  // namespace quvo
