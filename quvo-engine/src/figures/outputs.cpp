// Output items of an answer and the texts of labels, titles and legends made from them.
#include "figures/frame.hpp"
#include "figures/text.hpp"
#include "model/engine.hpp"

#include <quvo/unicode.hpp>
#include <quvo/value.hpp>

#include <cmath>

namespace quvo {

namespace {

// " {unit}", or nothing for an empty or dimensionless unit.
std::string unit_suffix(std::string_view unit) {
    if (unit.empty() || unit == "1")
        return {};
    return " " + std::string(unit);
}

// The pointer leads into items and holds only as long as that vector is not changed; null when no
// item has the symbol.
const OutputItem *find_item(const std::vector<OutputItem> &items, std::string_view symbol) {
    for (const OutputItem &item : items)
        if (item.symbol == symbol)
            return &item;
    return nullptr;
}

// Works on code points rather than bytes, so a first letter that takes several bytes in UTF-8 is
// changed as a whole. The mapped letter is joined as a string and may differ in length from the
// original.
std::string map_first(std::string_view text, bool upper) {
    std::vector<char32_t> cps = code_points(text);
    if (cps.empty())
        return {};
    std::string first = utf8_of(cps, 0, 1);
    return (upper ? unicode::upper(first) : unicode::lower(first)) + utf8_of(cps, 1, cps.size());
}

} // namespace

// A procedure yields one item for each of its answer values, with the meaning looked up by symbol
// and left empty when no output spec matches. Any other capability yields at most one item, built
// from the answer's single value.
std::vector<OutputItem> answer_outputs(const PackModel &model, std::string_view key, const Answer &answer) {
    std::vector<OutputItem> items;
    if (const Procedure *proc = find_capability(model.procedures, key)) {
        for (const OutputValue &v : answer.values) {
            std::string meaning;
            for (const OutputSpec &spec : proc->outputs) {
                if (spec.symbol == v.symbol) {
                    meaning = spec.meaning;
                    break;
                }
            }
            items.push_back({v.symbol, v.unit, std::move(meaning), v.value});
        }
        return items;
    }
    // Without a solved value the list is empty, so callers have to cope with no items.
    if (!answer.value)
        return items;
    OutputItem item;
    item.symbol = answer.target.value_or("");
    item.unit = answer.unit.value_or("");
    if (const Relation *rel = find_capability(model.relations, key))
        if (const RelationSymbol *sym = find_symbol(rel->symbols, item.symbol))
            item.meaning = sym->desc;
    item.value = Json::number(*answer.value); // a non-finite value becomes null
    items.push_back(std::move(item));
    return items;
}

std::optional<double> finite_number(const Json &value) {
    if (!value.is_number())
        return std::nullopt;
    // The conversion can fail or give an infinity, and neither may reach the coordinates and
    // labels built from this number.
    std::optional<double> d = value.as_double();
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return d;
}

// All or nothing: one entry that is not a finite number rejects the list, so positions in the
// result match those in the input. An empty list gives an empty vector, not none.
std::optional<std::vector<double>> finite_numbers(const std::vector<Json> &values) {
    std::vector<double> out;
    out.reserve(values.size());
    for (const Json &v : values) {
        std::optional<double> d = finite_number(v);
        if (!d)
            return std::nullopt;
        out.push_back(*d);
    }
    return out;
}

// Numbers give none here. Strings are measured in characters, not bytes, and one longer than 48 is
// refused rather than cut.
std::optional<std::string> short_text(const Json &value) {
    if (value.is_bool())
        return value.as_bool() ? "yes" : "no";
    if (value.is_string() && char_count(value.as_string()) <= 48)
        return value.as_string();
    return std::nullopt;
}

// A plain finite number counts as complex with imaginary part 0. An object needs both "re" and
// "im" as finite numbers.
std::optional<std::pair<double, double>> complex_parts(const Json &value) {
    if (value.is_object()) {
        const Json *re = value.find("re");
        const Json *im = value.find("im");
        if (!re || !im)
            return std::nullopt;
        std::optional<double> r = finite_number(*re);
        std::optional<double> i = finite_number(*im);
        if (!r || !i)
            return std::nullopt;
        return std::pair{*r, *i};
    }
    if (std::optional<double> v = finite_number(value))
        return std::pair{*v, 0.0};
    return std::nullopt;
}

std::string complex_text(double re, double im) {
    // This also catches negative zero, so a real result carries no "+ 0i".
    if (im == 0.0)
        return figure_number(re);
    // The sign is written as the operator and the magnitude after it: 3 and -2 give "3 - 2i", not
    // "3 + -2i".
    return figure_number(re) + (im < 0 ? " - " : " + ") + figure_number(std::fabs(im)) + "i";
}

// The forms are tried from the most specific to the loosest: number, complex object, numeric list,
// short text. Since plain numbers return first, the complex step here sees just the objects. A
// list with a non-numeric entry falls through all of them and gives none.
std::optional<std::string> value_text(const OutputItem &item) {
    std::string u = unit_suffix(item.unit);
    if (std::optional<double> v = finite_number(item.value))
        return item.symbol + " = " + figure_number(*v) + u;
    if (std::optional<std::pair<double, double>> c = complex_parts(item.value))
        return item.symbol + " = " + complex_text(c->first, c->second);
    if (item.value.is_array()) {
        const Json::Array &list = item.value.as_array();
        if (!list.empty() && list.size() <= 400) {
            if (std::optional<std::vector<double>> xs = finite_numbers(list)) {
                std::string shown;
                // At most four entries are shown: 1, 2, 3, 4, 5 becomes "[1, 2, 3, 4, ...]", while
                // four entries appear in full with no dots.
                for (std::size_t i = 0; i < xs->size() && i < 4; ++i)
                    shown += (i ? ", " : "") + figure_number((*xs)[i]);
                if (xs->size() >= 5)
                    shown += ", ...";
                return item.symbol + " = [" + shown + "]" + u;
            }
        }
    }
    if (std::optional<std::string> t = short_text(item.value))
        return item.symbol + " = " + *t;
    return std::nullopt;
}

// Hands back the number itself, not a flag. A reference without an entry to a list output gives
// none, as does an entry past the end.
std::optional<double> ref_is_finite(const std::vector<OutputItem> &items, const OutputRef &ref) {
    const OutputItem *item = find_item(items, ref.symbol);
    if (!item)
        return std::nullopt;
    if (!ref.entry)
        return finite_number(item->value);
    if (!item->value.is_array() || item->value.as_array().size() <= *ref.entry)
        return std::nullopt;
    return finite_number(item->value.as_array()[*ref.entry]);
}

std::string output_ref_label(const std::vector<OutputItem> &items, const OutputRef &ref) {
    const OutputItem *item = find_item(items, ref.symbol);
    std::string name = item && !item->meaning.empty() ? item->meaning : ref.symbol;
    // The cut to 48 applies to the name alone. Entry and unit are added afterwards, so a long
    // meaning cannot push them out. Entries are counted from 0.
    std::string out = truncate_chars(capitalize_first(name), 48);
    if (ref.entry)
        out += ", entry " + std::to_string(*ref.entry);
    if (item && !item->unit.empty() && item->unit != "1")
        out += " (" + item->unit + ")";
    return out;
}

std::string output_title(const std::vector<OutputItem> &items, std::string_view symbol) {
    if (const OutputItem *item = find_item(items, symbol))
        return item->meaning.empty() ? item->symbol : item->meaning;
    return std::string(symbol);
}

std::string capitalize_first(std::string_view text) {
    return map_first(text, true);
}

std::string lowercase_first(std::string_view text) {
    return map_first(text, false);
}

std::string decapitalize_first_word(std::string_view text) {
    std::vector<char32_t> cps = code_points(text);
    std::size_t start = 0;
    while (start < cps.size() && is_white_space(cps[start]))
        ++start;
    std::size_t end = start;
    while (end < cps.size() && !is_white_space(cps[end]))
        ++end;
    // Words of one letter are left alone because they are likely symbols, as in "X value".
    if (end - start < 2 || !unicode::is_upper(cps[start]) || !unicode::is_alphabetic(cps[start]))
        return std::string(text);
    // Only a capital followed by nothing but lowercase letters is changed: "Mean value" becomes
    // "mean value", while "RMS error" keeps its capitals.
    for (std::size_t i = start + 1; i < end; ++i)
        if (!unicode::is_lower(cps[i]) || !unicode::is_alphabetic(cps[i]))
            return std::string(text);
    return lowercase_first(text);
}

std::string strip_parenthetical(std::string_view text) {
    if (!text.ends_with(")"))
        return std::string(text);
    // The space before the bracket is required: "Speed (m/s)" becomes "Speed", but "f(x)" stays
    // whole.
    std::size_t pos = text.rfind(" (");
    if (pos == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(0, pos));
}

std::vector<std::string> value_lines(const std::vector<std::string> &names,
                                     const std::vector<std::optional<double>> &values) {
    std::vector<std::string> out;
    // The shorter of the two lists sets the length, and a missing value still gets its line.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        out.push_back(names[i] + ": " + (values[i] ? figure_number(*values[i]) : std::string("no answer")));
    return out;
}

} // namespace quvo
