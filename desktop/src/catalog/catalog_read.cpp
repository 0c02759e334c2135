// Reading the catalog documents into records: known keys by name, unknown keys skipped, a repeated
// known key or a missing required one an error, maps keeping the later of two equal keys.
#include "catalog/catalog.hpp"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <initializer_list>

namespace kolvane {

namespace {

using quvo::Json;
using quvo::JsonMember;

// Failures are values here too: the reader's message, passed up unchanged.
template <class T> using Read = std::expected<T, std::string>;

// The words the error messages use for a value's kind. They differ from the JSON names in two
// cases: an array is a "sequence" and an object a "map".
std::string_view kind_name(const Json &j) {
    switch (j.kind()) {
    case Json::Kind::Null:
        return "null";
    case Json::Kind::Bool:
        return "boolean";
    case Json::Kind::Number:
        return "number";
    case Json::Kind::String:
        return "string";
    case Json::Kind::Array:
        return "sequence";
    case Json::Kind::Object:
        return "map";
    }
    // Reached only by a kind that none of the cases names; without it the function could end with
    // no value to return.
    return "value";
}

// Joins the kind found with the shape wanted: the number 5 where a text belongs gives "invalid
// type: number, expected a string".
std::string invalid_type(const Json &j, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", kind_name(j), expected);
}

// Strict, with no conversion: a number or a boolean is refused and not turned into its text. An
// empty string is accepted.
Read<std::string> read_string(const Json &j) {
    if (!j.is_string())
        return std::unexpected(invalid_type(j, "a string"));
    return j.as_string();
}

// Null becomes an empty optional, while "" stays a present but empty text. Any other value that is
// not a string is an error. Absent keys do not reach this function; its callers test for them
// first.
Read<std::optional<std::string>> read_optional_string(const Json &j) {
    if (j.is_null())
        return std::optional<std::string>();
    auto s = read_string(j);
    if (!s)
        return std::unexpected(s.error());
    return std::optional<std::string>(std::move(*s));
}

// The members of a record object by the record's field names: each known key found at most once,
// unknown keys skipped with their whole value.
class Fields {
public:
    // Gathers the members in one pass and checks no value's type; that is left to whoever fetches
    // the field. The result holds pointers into j and views of the names, so both must outlive it.
    // The callers pass literals and use the result only while their j is alive. The record name
    // serves the error text alone.
    static Read<Fields> of(const Json &j, std::string_view record,
                           std::initializer_list<std::string_view> names) {
        if (!j.is_object())
            return std::unexpected(invalid_type(j, fmt::format("struct {}", record)));
        Fields f;
        f.names_.assign(names.begin(), names.end());
        f.values_.assign(names.size(), nullptr);
        for (const JsonMember &m : j.as_object()) {
            // A key that matches no name simply runs off the end of this loop, so an unknown key
            // may even be repeated without an error.
            for (std::size_t i = 0; i < f.names_.size(); ++i) {
                if (m.key != f.names_[i])
                    continue;
                // A filled slot means the key was already seen. The slot points at the value, so
                // an explicit null fills it too, and a second "unit" after "unit": null is still a
                // duplicate.
                if (f.values_[i])
                    return std::unexpected(fmt::format("duplicate field `{}`", m.key));
                f.values_[i] = &m.value;
            }
        }
        return f;
    }

    // The value of a field, or null when the key is absent.
    const Json *get(std::string_view name) const {
        // A name left out of the list given to of() also ends in null, just like an absent key. A
        // new field must therefore be added to that list as well as fetched, or it silently reads
        // as missing.
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return values_[i];
        return nullptr;
    }

    // Tests presence only. A key whose value is null passes here and fails afterwards in the
    // reader of its type, with "invalid type" and not "missing field".
    Read<const Json *> required(std::string_view name) const {
        const Json *v = get(name);
        if (!v)
            return std::unexpected(fmt::format("missing field `{}`", name));
        return v;
    }

private:
    // Runs parallel to values_: the value for names_[i] is values_[i], which stays null until the
    // key is found.
    std::vector<std::string_view> names_;
    std::vector<const Json *> values_;
};

// A required text field.
Read<std::string> required_string(const Fields &f, std::string_view name) {
    auto v = f.required(name);
    if (!v)
        return std::unexpected(v.error());
    // The first star opens the expected, the second follows the pointer, which required() never
    // hands back as null.
    return read_string(**v);
}

// A text field that defaults to empty.
Read<std::string> default_string(const Fields &f, std::string_view name) {
    // Only an absent key gives the empty default; an explicit null goes on to read_string and is
    // an error.
    const Json *v = f.get(name);
    return v ? read_string(*v) : std::string();
}

// Reads the items in order and stops at the first failure, so the caller gets the whole list or
// one message, never a partial list. Callers must name T, because it cannot be deduced from a
// plain function or lambda passed as a std::function.
template <class T>
Read<std::vector<T>> read_list(const Json &j, const std::function<Read<T>(const Json &)> &item) {
    if (!j.is_array())
        return std::unexpected(invalid_type(j, "a sequence"));
    std::vector<T> out;
    out.reserve(j.as_array().size());
    for (const Json &e : j.as_array()) {
        auto v = item(e);
        if (!v)
            return std::unexpected(v.error());
        out.push_back(std::move(*v));
    }
    return out;
}

// A JSON object into a map; a key given twice keeps the later value.
template <class T>
Read<std::unordered_map<std::string, T>> read_map(const Json &j,
                                                  const std::function<Read<T>(const Json &)> &item) {
    if (!j.is_object())
        return std::unexpected(invalid_type(j, "a map"));
    std::unordered_map<std::string, T> out;
    for (const JsonMember &m : j.as_object()) {
        // Each value is read before it is stored, so a malformed earlier value fails the map even
        // if a later equal key would have replaced it.
        auto v = item(m.value);
        if (!v)
            return std::unexpected(v.error());
        // insert or emplace would keep the first of two equal keys; this call overwrites it.
        out.insert_or_assign(m.key, std::move(*v));
    }
    return out;
}

// An array of exactly n texts.
template <std::size_t N> Read<std::array<std::string, N>> read_text_tuple(const Json &j) {
    if (!j.is_array())
        return std::unexpected(invalid_type(j, fmt::format("a tuple of size {}", N)));
    const Json::Array &items = j.as_array();
    // Surplus items are refused as well as missing ones: two texts read as a triple give "invalid
    // length 2, expected a tuple of size 3".
    if (items.size() != N)
        return std::unexpected(
            fmt::format("invalid length {}, expected a tuple of size {}", items.size(), N));
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) {
        auto s = read_string(items[i]);
        if (!s)
            return std::unexpected(s.error());
        out[i] = std::move(*s);
    }
    return out;
}

// One run is written as [text, style], so ["2", 1] becomes a raised 2. read_text_tuple does not
// fit because the second item is a number.
Read<EqRun> read_eq_run(const Json &j) {
    if (!j.is_array())
        return std::unexpected(invalid_type(j, "a tuple of size 2"));
    const Json::Array &items = j.as_array();
    if (items.size() != 2)
        return std::unexpected(fmt::format("invalid length {}, expected a tuple of size 2", items.size()));
    auto text = read_string(items[0]);
    if (!text)
        return std::unexpected(text.error());
    const Json &code = items[1];
    // The number test comes first, so as_i64 is asked of numbers alone. A number it gives no
    // integer for is reported below as a wrong type, not as a wrong value.
    auto style = code.is_number() ? code.as_i64() : std::nullopt;
    if (!style)
        return std::unexpected(invalid_type(code, "u8"));
    // Must precede the cast, which would wrap 256 to 0 and turn it into plain style. The message
    // quotes the number as number_text gives it.
    if (*style < 0 || *style > 255)
        return std::unexpected(fmt::format("invalid value: integer `{}`, expected u8", code.number_text()));
    return EqRun{std::move(*text), static_cast<std::uint8_t>(*style)};
}

// All three fields may be absent, so {} reads as an Output of empty texts.
Read<Output> read_output(const Json &j) {
    auto f = Fields::of(j, "Output", {"symbol", "meaning", "unit"});
    if (!f)
        return std::unexpected(f.error());
    Output out;
    // Pairs each key with the member it fills. The first pair is spelled out because it fixes the
    // element type for the braced ones after it.
    for (auto [name, slot] :
         {std::pair{"symbol", &out.symbol}, {"meaning", &out.meaning}, {"unit", &out.unit}}) {
        auto s = default_string(*f, name);
        if (!s)
            return std::unexpected(s.error());
        *slot = std::move(*s);
    }
    return out;
}

Read<Explain> read_explain(const Json &j) {
    auto f = Fields::of(j, "Explain", {"standard", "short"});
    if (!f)
        return std::unexpected(f.error());
    Explain out;
    // An absent key and an explicit null both leave the member empty; only a string fills it.
    for (auto [name, slot] : {std::pair{"standard", &out.standard}, {"short", &out.short_}}) {
        if (const Json *v = f->get(name)) {
            auto s = read_optional_string(*v);
            if (!s)
                return std::unexpected(s.error());
            *slot = std::move(*s);
        }
    }
    return out;
}

// Only "name" is required. The fields are read in the order below, so with several bad ones the
// message concerns the first in this order, not in the document's.
Read<CapData> read_cap_data(const Json &j) {
    auto f = Fields::of(j, "CapData",
                        {"name", "kind", "purpose", "eq", "math", "conditions", "cond_math", "outputs",
                         "question", "target", "example"});
    if (!f)
        return std::unexpected(f.error());
    CapData cap;
    auto name = required_string(*f, "name");
    if (!name)
        return std::unexpected(name.error());
    cap.name = std::move(*name);
    for (auto [key, slot] :
         {std::pair{"kind", &cap.kind}, {"purpose", &cap.purpose}, {"question", &cap.question}}) {
        auto s = default_string(*f, key);
        if (!s)
            return std::unexpected(s.error());
        *slot = std::move(*s);
    }
    // Absent leaves the list empty, but null is an error: read_list wants an array. The same holds
    // for the other lists below.
    if (const Json *v = f->get("eq")) {
        auto runs = read_list<EqRun>(*v, read_eq_run);
        if (!runs)
            return std::unexpected(runs.error());
        cap.eq = std::move(*runs);
    }
    // Null counts as absent, so a filled math never holds a JSON null. Any other value is kept as
    // it is, with no check of its shape.
    if (const Json *v = f->get("math"); v && !v->is_null())
        cap.math = *v;
    if (const Json *v = f->get("conditions")) {
        // The items are taken unread, nulls included.
        auto items = read_list<Json>(*v, [](const Json &e) -> Read<Json> { return e; });
        if (!items)
            return std::unexpected(items.error());
        cap.conditions = std::move(*items);
    }
    if (const Json *v = f->get("cond_math")) {
        // A null item becomes an empty optional and keeps its place, so [null, x] gives two
        // entries with x still at index 1.
        auto items = read_list<std::optional<Json>>(*v, [](const Json &e) -> Read<std::optional<Json>> {
            return e.is_null() ? std::optional<Json>() : std::optional<Json>(e);
        });
        if (!items)
            return std::unexpected(items.error());
        cap.cond_math = std::move(*items);
    }
    if (const Json *v = f->get("outputs")) {
        auto items = read_list<Output>(*v, read_output);
        if (!items)
            return std::unexpected(items.error());
        cap.outputs = std::move(*items);
    }
    if (const Json *v = f->get("target")) {
        auto s = read_optional_string(*v);
        if (!s)
            return std::unexpected(s.error());
        cap.target = std::move(*s);
    }
    if (const Json *v = f->get("example")) {
        using Pair = std::pair<std::string, std::string>;
        // {"f": ["50", "Hz"]} gives example["f"] = ("50", "Hz"). The value must be a text too:
        // [50, "Hz"] is refused.
        auto items = read_map<Pair>(*v, [](const Json &e) -> Read<Pair> {
            auto t = read_text_tuple<2>(e);
            if (!t)
                return std::unexpected(t.error());
            return Pair{std::move((*t)[0]), std::move((*t)[1])};
        });
        if (!items)
            return std::unexpected(items.error());
        cap.example = std::move(*items);
    }
    return cap;
}

// The order of the texts is id, title, kind. The kind is taken as given, whatever the text.
Read<CapTriple> read_triple(const Json &j) {
    auto t = read_text_tuple<3>(j);
    if (!t)
        return std::unexpected(t.error());
    return CapTriple{std::move((*t)[0]), std::move((*t)[1]), std::move((*t)[2])};
}

// Both keys must be present, though "caps" may be an empty array.
Read<IndexTopic> read_topic(const Json &j) {
    auto f = Fields::of(j, "IndexTopic", {"name", "caps"});
    if (!f)
        return std::unexpected(f.error());
    IndexTopic topic;
    auto name = required_string(*f, "name");
    if (!name)
        return std::unexpected(name.error());
    topic.name = std::move(*name);
    auto caps = f->required("caps");
    if (!caps)
        return std::unexpected(caps.error());
    auto triples = read_list<CapTriple>(**caps, read_triple);
    if (!triples)
        return std::unexpected(triples.error());
    topic.caps = std::move(*triples);
    return topic;
}

// Unlike the display records, nothing defaults here: all six keys must be present, but the texts
// may be empty.
Read<IndexModel> read_index_model(const Json &j) {
    auto f = Fields::of(j, "IndexModel", {"id", "display", "field", "summary", "version", "topics"});
    if (!f)
        return std::unexpected(f.error());
    IndexModel model;
    for (auto [key, slot] : {std::pair{"id", &model.id},
                             {"display", &model.display},
                             {"field", &model.field},
                             {"summary", &model.summary},
                             {"version", &model.version}}) {
        auto s = required_string(*f, key);
        if (!s)
            return std::unexpected(s.error());
        *slot = std::move(*s);
    }
    auto topics = f->required("topics");
    if (!topics)
        return std::unexpected(topics.error());
    auto items = read_list<IndexTopic>(**topics, read_topic);
    if (!items)
        return std::unexpected(items.error());
    model.topics = std::move(*items);
    return model;
}

// Listing the dropped keys still has an effect: a repeated "summary" is refused as a duplicate,
// although its value is never looked at.
Read<PackData> read_pack_object(const Json &j) {
    // "field", "summary" and "topics" are the document's own; they are known and dropped.
    auto f = Fields::of(
        j, "PackData", {"id", "dist", "display", "field", "summary", "version", "topics", "caps", "explain"});
    if (!f)
        return std::unexpected(f.error());
    PackData data;
    for (auto [key, slot] : {std::pair{"id", &data.id}, {"display", &data.display}}) {
        auto s = required_string(*f, key);
        if (!s)
            return std::unexpected(s.error());
        *slot = std::move(*s);
    }
    // These two may be absent and are then empty, unlike "id" and "display" above.
    for (auto [key, slot] : {std::pair{"dist", &data.dist}, {"version", &data.version}}) {
        auto s = default_string(*f, key);
        if (!s)
            return std::unexpected(s.error());
        *slot = std::move(*s);
    }
    auto caps = f->required("caps");
    if (!caps)
        return std::unexpected(caps.error());
    // The two duplicate rules meet here: a capability key given twice keeps the later record,
    // while a key repeated inside one record fails the whole document.
    auto records = read_map<CapData>(**caps, read_cap_data);
    if (!records)
        return std::unexpected(records.error());
    data.caps = std::move(*records);
    if (const Json *v = f->get("explain")) {
        auto texts = read_map<Explain>(*v, read_explain);
        if (!texts)
            return std::unexpected(texts.error());
        data.explain = std::move(*texts);
    }
    return data;
}

// Repeats are kept by the parser so that maps can keep the later value and records refuse them.
Read<Json> parse(std::string_view text) {
    // The parser's error is turned into plain text here, so callers see syntax errors and record
    // errors in the same form.
    auto j = quvo::json_parse(text);
    if (!j)
        return std::unexpected(j.error().text());
    // *j is an lvalue, so without the move the whole tree would be copied into the result.
    return std::move(*j);
}

} // namespace

// The parsed tree is a local and ends with the call. That works because the records own their
// strings and no Fields pointer leaves the reader that made it.
std::expected<std::vector<IndexModel>, std::string> read_index(std::string_view text) {
    auto j = parse(text);
    if (!j)
        return std::unexpected(j.error());
    return read_list<IndexModel>(*j, read_index_model);
}

std::expected<PackData, std::string> read_pack_data(std::string_view text) {
    auto j = parse(text);
    if (!j)
        return std::unexpected(j.error());
    // One bad capability or explanation fails the whole document; no partly filled PackData is
    // returned.
    return read_pack_object(*j);
}

} // namespace kolvane
