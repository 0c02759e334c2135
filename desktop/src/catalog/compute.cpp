// compute: page to request, engine call on this thread, reply to rows, title and explanation.
#include "catalog/compute.hpp"

#include <quvo/explain.hpp>
#include <quvo/model.hpp>
#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>
#include <quvo/units.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace kolvane {

namespace {

using quvo::Json;

constexpr std::string_view kBuiltinId = "signal_processing";

// Unicode white space off both ends; text that is not UTF-8 loses only ASCII white space.
std::string_view trim(std::string_view text) {
    if (!quvo::unicode::is_valid_utf8(text)) {
        auto ascii = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!text.empty() && ascii(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && ascii(text.back()))
            text.remove_suffix(1);
        return text;
    }
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!quvo::unicode::is_space(quvo::unicode::decode_at(text, next)))
            break;
        begin = next;
    }
    std::size_t end = begin;
    for (std::size_t pos = begin; pos < text.size();) {
        if (!quvo::unicode::is_space(quvo::unicode::decode_at(text, pos)))
            end = pos;
    }
    return text.substr(begin, end - begin);
}

bool equals_ascii_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The shortest text that reads back to x, always with a point or an exponent (1000.0, 1e21).
std::string float_text(double x) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    std::string s(buf, end);
    std::size_t e = s.find('e');
    if (e == std::string::npos) {
        if (s.find('.') == std::string::npos)
            s += ".0";
        return s;
    }
    // "1e+21" and "1e-07" as "1e21" and "1e-7".
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    bool neg = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-'))
        exp.erase(0, 1);
    exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
    return mant + "e" + (neg ? "-" : "") + exp;
}

const Json *member(const Json &j, std::string_view key) {
    return j.is_object() ? j.find(key) : nullptr;
}

std::string string_member(const Json &j, std::string_view key) {
    const Json *v = member(j, key);
    return v && v->is_string() ? v->as_string() : std::string();
}

struct ReplyValue {
    std::string symbol;
    Json value;
    std::string unit;
};

std::vector<ReplyValue> reply_values(const Json &reply, const CapPage &page) {
    std::vector<ReplyValue> out;
    const Json *values = member(reply, "values");
    if (values && values->is_array() && !values->as_array().empty()) {
        for (const Json &e : values->as_array()) {
            ReplyValue v;
            if (e.is_array()) {
                const Json::Array &items = e.as_array();
                if (!items.empty() && items[0].is_string())
                    v.symbol = items[0].as_string();
                if (items.size() >= 2)
                    v.value = items[1];
                if (items.size() >= 3 && items[2].is_string())
                    v.unit = items[2].as_string();
            }
            out.push_back(std::move(v));
        }
        return out;
    }
    const Json *value = member(reply, "value");
    if (value && !value->is_null()) {
        ReplyValue v;
        const Json *target = member(reply, "target");
        v.symbol = target && target->is_string() ? target->as_string() : page.target.value_or("value");
        v.value = *value;
        v.unit = string_member(reply, "unit");
        out.push_back(std::move(v));
    }
    return out;
}

// A result that shares its symbol with an input (a stage list in, the overall figure out) is a different
// quantity: its own meaning names it, the input's label only when the model gives it none.
std::string row_label(std::string_view symbol, const CapPage &page, const CapData *record) {
    if (record)
        for (const Output &o : record->outputs)
            if (o.symbol == symbol && !o.meaning.empty())
                return o.meaning;
    for (const InputField &f : page.inputs)
        if (f.symbol == symbol)
            return f.label;
    return {};
}

// JSON has no infinity: an output that is infinite in a case its meaning names ("return loss in dB; +inf
// for a perfect match") comes back as null there. The sign of that infinity, when the meaning names one.
std::optional<std::string_view> named_infinity(std::string_view symbol, const CapData *record) {
    if (!record)
        return std::nullopt;
    for (const Output &o : record->outputs) {
        if (o.symbol != symbol)
            continue;
        for (std::string_view mark : {"; +inf", "; inf", "; -inf"}) {
            const std::size_t at = o.meaning.find(mark);
            if (at == std::string::npos)
                continue;
            const std::size_t after = at + mark.size();
            if (after < o.meaning.size() && quvo::unicode::is_alphabetic(static_cast<unsigned char>(o.meaning[after])))
                continue;
            return mark == "; -inf" ? std::string_view("-") : std::string_view("+");
        }
    }
    return std::nullopt;
}

AnswerRow make_row(const ReplyValue &v, const CapPage &page, const CapData *record) {
    AnswerRow row;
    row.symbol = v.symbol;
    row.label = row_label(v.symbol, page, record);
    std::string compact = quvo::json_write(v.value);
    const std::optional<std::string_view> infinite =
        v.value.is_null() ? named_infinity(v.symbol, record) : std::nullopt;
    if (infinite) {
        row.value_text = *infinite == "-" ? "\u2212\u221e" : "\u221e";
        row.plain_text = *infinite == "-" ? "-inf" : "inf";
        row.unit = v.unit == "1" ? std::string() : v.unit;
        return row;
    }
    if (v.value.is_null()) {
        row.value_text = "none";
    } else if (v.value.is_bool()) {
        row.value_text = v.value.as_bool() ? "true" : "false";
    } else {
        row.value_text = quvo::explain_value(compact).value_or(compact);
    }
    if (v.value.is_number())
        row.plain_text = v.value.number_text();
    else if (v.value.is_string())
        row.plain_text = v.value.as_string();
    else
        row.plain_text = compact;
    row.unit = v.unit == "1" ? std::string() : v.unit;
    return row;
}

std::optional<std::string> fill_explanation(const Explain &texts, const Json &context) {
    std::string context_text = quvo::json_write(context);
    for (const auto *text : {&texts.standard, &texts.short_}) {
        if (!*text || (*text)->empty())
            continue;
        if (auto filled = quvo::explain_text(**text, context_text))
            return filled;
    }
    return std::nullopt;
}

} // namespace

Json typed_input_value(std::string_view type, std::string_view v) {
    if (type == "boolean" && (equals_ascii_nocase(v, "true") || equals_ascii_nocase(v, "false")))
        return Json::boolean(equals_ascii_nocase(v, "true"));
    std::size_t p = !v.empty() && (v[0] == '+' || v[0] == '-') ? 1 : 0;
    std::string_view body = v.substr(p);
    if (!body.empty() && std::all_of(body.begin(), body.end(), is_digit)) {
        std::size_t first = body.find_first_not_of('0');
        if (first == std::string_view::npos)
            return Json::number_text("0");
        return Json::number_text((v[0] == '-' ? "-" : "") + std::string(body.substr(first)));
    }
    auto floaty = [](char c) {
        return is_digit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
    };
    double x = 0.0;
    if (!body.empty() && (is_digit(body[0]) || body[0] == '.') &&
        std::all_of(body.begin(), body.end(), floaty) && quvo::read_double(v, x) && std::isfinite(x))
        return Json::number_text(float_text(x));
    return Json::string(std::string(v));
}

std::optional<TypedUnit> typed_unit(const InputField &field) {
    if (field.unit_default.empty() || field.unit_default == "1")
        return std::nullopt;
    const std::string_view value = trim(field.value);
    auto ascii_digit = [](char c) { return is_digit(c) || c == '.'; };
    auto starts_unit = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80 || c == '%';
    };
    // The longest tail that reads as a unit: after a blank, or right after the number's last digit. A unit
    // has at most 60 characters, twice that before "**" becomes "^", of at most 4 bytes each: a longer tail
    // is no unit, so a long text costs no more here than a short one.
    constexpr std::size_t kLongestUnitTail = 60 * 2 * 4;
    const std::size_t first = value.size() > kLongestUnitTail ? value.size() - kLongestUnitTail : 1;
    for (std::size_t p = first; p < value.size(); ++p) {
        const bool blank = value[p - 1] == ' ' && value[p] != ' ';
        if (!blank && !(ascii_digit(value[p - 1]) && starts_unit(value[p])))
            continue;
        const std::string_view unit = value.substr(p);
        auto typed = quvo::parse_unit(unit);
        if (!typed)
            continue;
        // Trimmed only once a unit is found: trimming reads the whole text.
        const std::string_view number = trim(value.substr(0, p));
        if (number.empty())
            continue;
        auto own = quvo::parse_unit(field.unit_default);
        return TypedUnit{std::string(number), std::string(unit), own && own->dim == typed->dim};
    }
    return std::nullopt;
}

bool is_number_field(const InputField &field) {
    return field.type == "number" || field.type == "integer";
}

std::size_t characters_prefix_bytes(std::string_view text, std::size_t limit) {
    std::size_t at = 0;
    for (std::size_t count = 0; count < limit && at < text.size(); ++count)
        quvo::unicode::decode_at(text, at);
    return at;
}

namespace {

// What goes into the request for one field: the value, its unit, and the text sent.
struct SentInput {
    std::string value, unit;  // owned: a unit typed in the value field lives only in the reading of it
    std::string text;
};

std::optional<SentInput> sent_input(const CapPage &page, const InputField &f) {
    if (page.target && f.symbol == *page.target)
        return std::nullopt;
    std::string_view v = trim(f.value);
    if (v.empty())
        return std::nullopt;
    std::string_view u = f.unit_default.empty() || f.unit_default == "1" ? std::string_view() : trim(f.unit);
    // A value typed with its own unit goes as typed: the unit field does not add a second one.
    const std::optional<TypedUnit> typed = typed_unit(f);
    if (typed) {
        u = typed->unit;
        v = typed->number;
    }
    std::string sent = u.empty() ? std::string(v) : fmt::format("{} {}", v, u);
    return SentInput{std::string(v), std::string(u), std::move(sent)};
}

// A refusal quotes the text sent. Where the unit field's unit was added to a value that is no number by
// itself ("abc", "22 mhz"), the message quotes the value as typed ('abc', not 'abc Hz'); a number with the
// unit typed beside it ("22" and "mhz") is quoted as both.
std::string quoting_what_was_typed(std::string message, const CapPage &page) {
    for (const InputField &f : page.inputs) {
        const std::optional<SentInput> sent = sent_input(page, f);
        const std::string_view typed = trim(f.value);
        double number = 0.0;
        if (!sent || sent->text == typed || quvo::read_double(typed, number))
            continue;
        const std::string from = quvo::fmt_str_repr(sent->text), to = quvo::fmt_str_repr(typed);
        for (std::size_t at = message.find(from); at != std::string::npos;
             at = message.find(from, at + to.size()))
            message.replace(at, from.size(), to);
    }
    return message;
}

} // namespace

PageRequest page_request(const CapPage &page) {
    Json inputs = Json::object();
    Json explain_inputs = Json::object();
    for (const InputField &f : page.inputs) {
        std::optional<SentInput> sent = sent_input(page, f);
        if (!sent)
            continue;
        inputs.set(f.symbol, Json::string(std::move(sent->text)));
        explain_inputs.set(f.symbol, Json::object({{"value", typed_input_value(f.type, sent->value)},
                                                   {"unit", Json::string(std::string(sent->unit))}}));
    }
    Json request = Json::object({{"key", Json::string(page.key)},
                                 {"inputs", std::move(inputs)},
                                 {"target", page.target ? Json::string(*page.target) : Json::null()}});
    return {quvo::json_write(request), std::move(explain_inputs)};
}

ComputeResult read_reply(std::string_view reply_text, const CapPage &page, const CapData *record,
                         const Explain *explain, const Json &explain_inputs) {
    auto parsed = quvo::json_parse(reply_text);
    Json reply = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
    ComputeResult r;
    const Json *outcome = reply.find("outcome");
    r.outcome = outcome && outcome->is_string() ? outcome->as_string() : "INTERNAL_ERROR";
    r.solved = r.outcome == "SOLVED";
    r.message = string_member(reply, "message");
    if (!r.solved) {
        r.message = quoting_what_was_typed(std::move(r.message), page);
        return r;
    }

    Json outputs = Json::object();
    for (const ReplyValue &v : reply_values(reply, page)) {
        r.rows.push_back(make_row(v, page, record));
        // The explanation says what the row shows: an infinity named by the meaning is written as such.
        const bool infinite = v.value.is_null() && named_infinity(v.symbol, record);
        const Json value = infinite ? Json::string(r.rows.back().value_text) : v.value;
        outputs.set(v.symbol, Json::object({{"value", value}, {"unit", Json::string(v.unit)}}));
    }
    // A page filled from a question leads with the output the question asks for.
    if (page.leading_output)
        std::stable_partition(r.rows.begin(), r.rows.end(),
                              [&](const AnswerRow &row) { return row.symbol == *page.leading_output; });
    std::string name = string_member(reply, "name");
    std::string equation = string_member(reply, "equation");
    r.title = equation.empty() || equation == name ? name : fmt::format("{}: {}", name, equation);
    if (const Json *a = reply.find("assumptions"); a && a->is_array())
        for (const Json &e : a->as_array())
            if (e.is_string())
                r.assumptions.push_back(e.as_string());
    if (explain) {
        Json context = Json::object({{"inputs", explain_inputs}, {"outputs", std::move(outputs)}});
        r.explanation = fill_explanation(*explain, context);
    }
    return r;
}

std::pair<ComputeResult, std::string> compute(const sigproc::PackEntry &entry, const CapPage &page) {
    const quvo::PackModel &model = entry.model();
    PageRequest request = page_request(page);
    auto start = std::chrono::steady_clock::now();
    std::string reply = quvo::compute_json(model, request.text);
    auto stop = std::chrono::steady_clock::now();

    const CapData *record = nullptr;
    const Explain *explain = nullptr;
    if (entry.id == kBuiltinId) {
        const PackData &data = builtin_pack_data();
        if (auto it = data.caps.find(page.key); it != data.caps.end())
            record = &it->second;
        if (auto it = data.explain.find(page.key); it != data.explain.end())
            explain = &it->second;
    }
    ComputeResult result = read_reply(reply, page, record, explain, request.explain_inputs);
    std::chrono::duration<double, std::milli> elapsed = stop - start;
    result.elapsed_ms = std::max(0.0, elapsed.count());
    return {std::move(result), std::move(request.text)};
}

std::string_view outcome_heading(std::string_view outcome) {
    if (outcome == "SOLVED")
        return "Answer";
    if (outcome == "AMBIGUOUS")
        return "More than one reading";
    if (outcome == "NO_SOLUTION")
        return "No admissible answer";
    if (outcome == "OUT_OF_SCOPE")
        return "Outside this model";
    if (outcome == "MISSING_INPUT")
        return "A value is missing";
    if (outcome == "INVALID_INPUT")
        return "An input cannot be used";
    if (outcome == "UNRECOGNIZED_FORMAT")
        return "Not understood";
    return "Not computed";
}

} // namespace kolvane
