// solve: dispatch by key, reading of request values, and the answers built from an outcome alone.
#include "engine.hpp"

#include "coerce.hpp"

#include <quvo/num_read.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

// Takes a request key to the code that can answer it and holds small helpers for lookups, texts
// and plain answers. solve tries the procedures first and then the relations, and turns an unknown
// key into an INVALID_INPUT answer. The lookups scan a list from the front, so the first of two
// equal names wins, and a miss is a null pointer. The pointers refer into the caller's model and
// stay valid only while it is unchanged.
template <class Record> const Record *find_by_key(const std::vector<Record> &list, std::string_view key) {
    for (const Record &r : list) {
        if (r.key == key)
            return &r;
    }
    return nullptr;
}

} // namespace

const Procedure *find_capability(const std::vector<Procedure> &list, std::string_view key) {
    return find_by_key(list, key);
}

const Relation *find_capability(const std::vector<Relation> &list, std::string_view key) {
    return find_by_key(list, key);
}

std::string blanks_for_underscores(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

const QuantityKind *find_kind(const PackModel &model, std::string_view kind) {
    auto it = model.kinds.find(std::string(kind));
    return it == model.kinds.end() ? nullptr : &it->second;
}

const RelationSymbol *find_symbol(const std::vector<RelationSymbol> &symbols, std::string_view name) {
    for (const RelationSymbol &s : symbols) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

std::string symbol_label(const RelationSymbol &symbol) {
    return symbol.desc.empty() ? blanks_for_underscores(symbol.kind) : symbol.desc;
}

// Rounds down, not to nearest: 308.7 gives 308 and -320.4 gives -321, so a negative order of
// magnitude moves away from zero.
std::string whole_number_text(double x) {
    double whole = std::floor(x) + 0.0; // no "-0"
    if (std::isfinite(whole))
        return fmt::format("{:.0f}", whole);
    // An order of magnitude that is itself beyond the double range has no digits to show.
    return fmt::format("{}", saturating_i64(whole));
}

Answer answer_with_message(std::string outcome, std::string message) {
    Answer a;
    a.outcome = std::move(outcome);
    a.message = std::move(message);
    return a;
}

Answer clone_answer(const Answer &answer) {
    return answer;
}

void drop_answer(Answer &answer) {
    answer = Answer();
}

InputValue json_to_input(const Json &value) {
    switch (value.kind()) {
    case Json::Kind::Number:
        return input_from_number(value);
    case Json::Kind::String:
        return InputValue::from_text(value.as_string());
    // Booleans, null, arrays and objects stay JSON; the readers decide later what they accept.
    default:
        return InputValue::from_json(value);
    }
}

Answer solve(const PackModel &model, std::string_view key, const NamedInputs &inputs,
             const std::optional<std::string> &target, RefusalDetail detail) {
    // A key present in both lists is answered by its procedure, and the target is then not used.
    if (const Procedure *proc = find_capability(model.procedures, key)) {
        return solve_procedure(model, key, inputs, *proc, detail);
    }
    if (const Relation *rel = find_capability(model.relations, key)) {
        return solve_relation(model, *rel, key, inputs, target);
    }
    return answer_with_message("INVALID_INPUT", fmt::format("unknown capability '{}'", quoted_text(key)));
}

} // namespace quvo
