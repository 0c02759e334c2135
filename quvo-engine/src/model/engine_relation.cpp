// The relation path: given values read with their units, the target chosen, defaults filled, the
// relation solved for the target and the result checked.
#include "engine.hpp"

#include "coerce.hpp"
#include "engine_model.hpp"
#include "expr_math.hpp"

#include <quvo/unicode.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

// Must stay in step with the limit of the same name in the solving file. A value admitted there
// under a looser limit than this one would fail the check in solve_relation and end as
// INTERNAL_ERROR.
constexpr double kResidualLimit = 1e-9;
constexpr double kPrecisionLimit = 1e-5; // relative uncertainty above which the digits are not shown

// The working state of one relation solve.
struct RelationWork {
    // SI values by symbol name. A name in here counts as known: it gets no default and cannot be
    // the target.
    SiValues values;
    std::vector<std::string> listed; // given and defaulted names, in the order first set
    // What the user is shown for each value: the number and unit as given, or the text of the
    // default. Error messages prefer it to the SI number.
    TextValues given_texts;
    std::vector<std::string> assumptions;

    // Setting a name again overwrites its value and text but keeps its first place in the list.
    // The membership test has to come before the assignment, which would itself make the name
    // present.
    void set(const std::string &name, double si, std::string text) {
        if (!values.contains(name))
            listed.push_back(name);
        values[name] = si;
        given_texts[name] = std::move(text);
    }
    std::vector<SiEntry> si_list() const {
        std::vector<SiEntry> si;
        // Each listed name was given a value in set(), so at() finds it.
        for (const std::string &name : listed)
            si.push_back({name, values.at(name)});
        return si;
    }
};

// Builds the list shown when an input or target name is not recognised. A symbol T of kind
// temperature, role hot and unit K reads "T (temperature/hot, K)"; the role is left out when it is
// "plain". The text shows the kind and role that resolve_symbol accepts in place of a name.
std::string symbol_descriptions(const PackModel &model, const Relation &relation) {
    std::vector<std::string> parts;
    for (const RelationSymbol &s : relation.symbols) {
        parts.push_back(fmt::format("{} ({}{}, {})", s.name, blanks_for_underscores(s.kind),
                                    s.role == "plain" ? std::string() : "/" + s.role,
                                    kind_si_unit(model, s.kind)));
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

// One given input read into SI; the refusal ends the solve.
std::optional<Answer> read_given(const PackModel &model, const Relation &relation, std::string_view key,
                                 const std::string &name, const InputValue &value, RelationWork &work) {
    // An empty result of this function means success: the value is stored in work and the caller
    // goes on to the next input.
    auto symbol = resolve_symbol(relation.symbols, name);
    if (!symbol) {
        return answer_with_message("INVALID_INPUT",
                                   fmt::format("'{}' is not an input of {}. It takes: {}.", quoted_text(name), key,
                                               symbol_descriptions(model, relation)));
    }
    // The dereference holds because resolve_symbol returns only names taken from this same list.
    const RelationSymbol &s = *find_symbol(relation.symbols, *symbol);
    // The loader accepts a symbol whose kind the table lacks; such a relation cannot be read.
    const QuantityKind *kind = find_kind(model, s.kind);
    if (!kind)
        return internal_error_answer();
    auto quantity = read_kind_quantity(model, name, value, s.kind, *kind);
    if (!quantity)
        return std::move(quantity.error());
    work.set(s.name, quantity->si,
             fmt::format("{} {}", format_sig(quantity->given.number, 6), quantity->given.unit));
    return std::nullopt;
}

void fill_defaults(const PackModel &model, const Relation &relation, const std::optional<std::string> &target,
                   RelationWork &work) {
    for (const RelationSymbol &s : relation.symbols) {
        // An empty target compares unequal to every name, so without a requested target each
        // missing symbol that has a default is filled. A requested target keeps no default, since
        // it must remain unknown to be solved for.
        if (work.values.contains(s.name) || s.name == target || !s.default_)
            continue;
        auto unit = read_unit(s.default_->unit);
        // A default whose unit cannot be read is passed over, so its symbol stays unknown and is
        // asked for like any other missing input.
        if (!unit)
            continue;
        const QuantityKind *kind = find_kind(model, s.kind);
        bool difference = kind && kind->difference;
        // The offset applies to absolute quantities only. With scale 1 and offset 273.15, a
        // default of 20 becomes 293.15 as a temperature but stays 20 as a temperature difference.
        double si = s.default_->value * unit->scale + (difference ? 0.0 : unit->offset);
        work.set(s.name, si, fmt::format("default: {}", s.default_->assumption.value_or("")));
        work.assumptions.push_back(s.default_->assumption ? *s.default_->assumption
                                                          : fmt::format("default {}", s.name));
    }
}

// The message names only the symbols still missing, but its example call lists all symbols of the
// relation except skip, so that the user sees a complete call. The names in others must come from
// the relation, as each lookup is dereferenced without a test.
Answer needs_input(const PackModel &model, const Relation &relation, std::string_view key,
                   const std::vector<std::string> &others, std::string_view skip) {
    std::vector<std::string> needed;
    for (const std::string &name : others) {
        const RelationSymbol &s = *find_symbol(relation.symbols, name);
        needed.push_back(
            fmt::format("{} ({}, {})", name, s.desc.empty() ? s.kind : s.desc, kind_si_unit(model, s.kind)));
    }
    std::vector<std::string> example;
    for (const RelationSymbol &s : relation.symbols) {
        if (s.name != skip)
            example.push_back(fmt::format("{}='... {}'", s.name, kind_si_unit(model, s.kind)));
    }
    return answer_with_message("NEEDS_INPUT", fmt::format("{} needs {}. Example: solve({}, {}).", key,
                                                          fmt::join(needed, ", "), fmt_str_repr(key),
                                                          fmt::join(example, ", ")));
}

// Turns an unsolved result into an answer. The text of feasibility_message is preferred; the
// fallback built here is used only when that text is empty, for example when the symbol is not
// found. The SI values read so far go along, so the caller can see what the solver worked with.
Answer refusal(const Relation &relation, const std::string &target, const RelationWork &work,
               const PackModel &model, const RelationSolution &r) {
    using Kind = RelationSolution::Kind;
    std::string text = feasibility_message(model, relation.symbols, work.given_texts, r);
    std::string outcome = "INVALID_INPUT";
    std::string fallback = fmt::format("no admissible real value for {}.", r.symbol);
    // Kinds without a case here keep INVALID_INPUT and the general fallback, because there the
    // inputs contradict each other or a sign rule. For InputSign, r.symbol is the offending input
    // and not the target.
    switch (r.kind) {
    case Kind::InputSign: {
        const RelationSymbol *s = find_symbol(relation.symbols, r.symbol);
        fallback = fmt::format("{} = {} violates '{}'.", r.symbol, format_sig(r.value, 6), s ? s->sign : "");
        break;
    }
    case Kind::OutOfRange:
        outcome = "OUT_OF_SCOPE";
        break;
    case Kind::Unreliable:
        outcome = "OUT_OF_SCOPE";
        fallback = fmt::format("{} cannot be computed reliably.", r.symbol);
        break;
    case Kind::Several: {
        outcome = "AMBIGUOUS";
        std::vector<std::string> shown;
        for (double v : r.values)
            shown.push_back(format_sig(v, 6));
        fallback = fmt::format("{} admissible values for {} ({}); the branch is not determined.",
                               r.values.size(), r.symbol, fmt::join(shown, ", "));
        break;
    }
    default:
        break;
    }
    Answer a =
        answer_with_message(outcome, fmt::format("{}: {}", relation.name, text.empty() ? fallback : text));
    a.solved_for = target;
    a.si = work.si_list();
    return a;
}

Answer precision_refusal(const PackModel &model, const Relation &relation, const RelationSymbol &target,
                         double v, double q, const RelationWork &work) {
    // Converts the relative uncertainty q into certain digits: 3e-4 gives -log10 = 3.52, so 3
    // digits. The lower limit of 0 also catches an infinite q, which arises when nothing bounds
    // the error and would otherwise be cast to int as minus infinity.
    int digits = static_cast<int>(std::max(0.0, std::floor(-model_math::log10(q))));
    std::string label = symbol_label(target);
    std::string text;
    // With one digit or none, no number is shown. From two digits on, the value is shown rounded
    // to just the digits that are certain.
    if (digits <= 1) {
        text = fmt::format(
            "{}: with these inputs {} ({}) cannot be computed reliably: nearly equal quantities cancel "
            "in the formula. Give the inputs with more significant digits, or check that they are not "
            "almost equal by mistake.",
            relation.name, label, target.name);
    } else {
        std::string unit = kind_si_unit(model, target.kind);
        std::string suffix = unit.empty() || unit == "1" ? std::string() : " " + unit;
        text = fmt::format(
            "{}: with these inputs only about {} significant digits of {} ({}) are certain (nearly "
            "equal quantities cancel in the formula): {} \u2248 {}{}. Give the inputs with more "
            "significant digits, or check that they are not almost equal by mistake.",
            relation.name, digits, label, target.name, label, format_sig(v, static_cast<unsigned>(digits)),
            suffix);
    }
    Answer a = answer_with_message("OUT_OF_SCOPE", std::move(text));
    a.solved_for = target.name;
    a.si = work.si_list();
    return a;
}

// Follows the order in which names were first set, so given inputs come before defaults. The
// number is in SI, while the text keeps the user's own unit.
std::vector<UsedInput> used_inputs(const PackModel &model, const Relation &relation,
                                   const RelationWork &work) {
    std::vector<UsedInput> used;
    for (const std::string &name : work.listed) {
        const RelationSymbol *s = find_symbol(relation.symbols, name);
        auto text = work.given_texts.find(name);
        used.push_back({name, s ? kind_si_unit(model, s->kind) : std::string(), work.values.at(name),
                        text != work.given_texts.end() ? text->second : std::string()});
    }
    return used;
}

} // namespace

std::string kind_si_unit(const PackModel &model, std::string_view kind) {
    const QuantityKind *k = find_kind(model, kind);
    return k ? k->unit : std::string();
}

// Tries the exact name first, then kind/role, then the kind alone. The last two must match exactly
// one symbol: with two temperatures in the relation, "temperature" gives nothing, while
// "temperature/hot" can still pick one. Inputs and the target both go through here, so they accept
// the same spellings.
std::optional<std::string> resolve_symbol(const std::vector<RelationSymbol> &symbols, std::string_view text) {
    if (const RelationSymbol *s = find_symbol(symbols, text))
        return s->name;
    auto unique = [&](auto matches) -> std::optional<std::string> {
        const RelationSymbol *found = nullptr;
        for (const RelationSymbol &s : symbols) {
            if (!matches(s))
                continue;
            // A second match makes the text ambiguous, and choosing the first would silently
            // assign the value to the wrong symbol.
            if (found)
                return std::nullopt;
            found = &s;
        }
        if (!found)
            return std::nullopt;
        return found->name;
    };
    if (auto slash = text.find('/'); slash != std::string_view::npos) {
        std::string_view kind = text.substr(0, slash);
        std::string_view role = text.substr(slash + 1);
        // "mass/" therefore means the symbol of kind mass whose role is plain, even if other
        // masses with named roles exist.
        if (role.empty())
            role = "plain";
        return unique([&](const RelationSymbol &s) { return s.kind == kind && s.role == role; });
    }
    // Only this form is trimmed, lower-cased and given underscores, so "Mass flow" finds the kind
    // mass_flow. The kind/role form above is compared as typed.
    std::string kind = unicode::lower(trim_space(text));
    std::replace(kind.begin(), kind.end(), ' ', '_');
    return unique([&](const RelationSymbol &s) { return s.kind == kind; });
}

// Inputs are read before the target is resolved, so that a target that is also given can be
// refused. Defaults follow, and only then is it known which symbols are missing. The solver runs
// once exactly one unknown is left and it is the target. Each earlier stage can end the call with
// its own answer.
Answer solve_relation(const PackModel &model, const Relation &relation, std::string_view key,
                      const NamedInputs &inputs, const std::optional<std::string> &target_text) {
    RelationWork work;
    for (const auto &[name, value] : inputs) {
        if (auto refused = read_given(model, relation, key, name, value, work))
            return std::move(*refused);
    }

    std::optional<std::string> target;
    if (target_text) {
        target = resolve_symbol(relation.symbols, *target_text);
        if (!target) {
            return answer_with_message("INVALID_INPUT",
                                       fmt::format("target '{}' is not a quantity of {}. It has: {}.",
                                                   quoted_text(*target_text), key, symbol_descriptions(model, relation)));
        }
        if (work.values.contains(*target)) {
            return answer_with_message(
                "INVALID_INPUT",
                fmt::format("{} is given as an input and asked for as the target.", *target));
        }
    }

    // This assignment replaces the whole list, so it must come before fill_defaults, which appends
    // the assumptions of the defaults it uses.
    work.assumptions = relation.assumptions;
    fill_defaults(model, relation, target, work);

    std::vector<std::string> unknowns;
    for (const RelationSymbol &s : relation.symbols) {
        if (!work.values.contains(s.name))
            unknowns.push_back(s.name);
    }
    // Without a requested target, a single unknown is the target. If several are unknown, the
    // relation's left-hand side is preferred when it is among them; the rest are then reported as
    // needed.
    if (!target) {
        if (unknowns.size() == 1) {
            target = unknowns[0];
        } else if (std::find(unknowns.begin(), unknowns.end(), relation.lhs) != unknowns.end()) {
            target = relation.lhs;
        }
    }
    // Reached only without a requested target, since a requested one is neither given nor filled
    // and so always counts as unknown.
    if (unknowns.empty()) {
        return answer_with_message(
            "INVALID_INPUT",
            fmt::format("every quantity of {} is given; leave out the one to compute (or pass target=).",
                        key));
    }
    std::vector<std::string> others;
    for (const std::string &name : unknowns) {
        if (name != target)
            others.push_back(name);
    }
    // If no target could be chosen, the left-hand side is already known and others holds all the
    // unknowns. It still serves as the symbol left out of the example.
    if (!target || !others.empty()) {
        return needs_input(model, relation, key, others, target ? *target : relation.lhs);
    }

    RelationSolution r = solve_relation_for(relation, *target, work.values);
    if (r.kind != RelationSolution::Kind::Solved)
        return refusal(relation, *target, work, model, r);

    double v = r.value;
    SiValues with_target = work.values;
    with_target[*target] = v;
    // Checked again here because the solver may return 0 for a value lost in its error bound, and
    // that 0 has not itself been put into the residual.
    auto residual = relation_residual(relation, with_target);
    if (!residual) {
        RelationSolution none = RelationSolution::of(RelationSolution::Kind::NoRealValue, *target);
        Answer a = answer_with_message(
            "INVALID_INPUT",
            fmt::format("{}: {}", relation.name,
                        feasibility_message(model, relation.symbols, work.given_texts, none)));
        a.solved_for = *target;
        a.si = work.si_list();
        return a;
    }
    // Accepts a residual that is tiny relative to the terms, or one that rounding explains, up to
    // four times the estimated error. This is the same test the solver applies to its candidates.
    bool is_consistent = residual->first <= kResidualLimit || residual->first <= 4 * residual->second;
    // An infinite bound gives an infinite q and so leads to the precision refusal. A zero has no
    // relative uncertainty and is let through.
    double q = v == 0 ? 0.0 : r.bound / std::abs(v);
    const RelationSymbol &target_symbol = *find_symbol(relation.symbols, *target);
    // Only a result that passes both checks is worth explaining by precision. One that fails
    // either goes on to become INTERNAL_ERROR below.
    if (is_consistent && relation.dimensions_consistent && q > kPrecisionLimit) {
        return precision_refusal(model, relation, target_symbol, v, q, work);
    }

    if (!relation.requires_.empty()) {
        std::vector<std::string> situation;
        for (const std::string &r_text : relation.requires_)
            situation.push_back(blanks_for_underscores(r_text));
        work.assumptions.push_back(fmt::format("the situation is: {}", fmt::join(situation, ", ")));
    }
    Answer a;
    bool solved = is_consistent && relation.dimensions_consistent;
    a.outcome = solved ? "SOLVED" : "INTERNAL_ERROR";
    // A failed check leaves the value unset, so no doubtful number is passed on, though the
    // remaining fields are still filled.
    if (solved)
        a.value = v;
    a.unit = kind_si_unit(model, target_symbol.kind);
    a.solved_for = *target;
    a.target = *target;
    a.si = work.si_list();
    a.phrase = symbol_label(target_symbol);
    // Only the assumptions are moved out of work; used_inputs below still needs its names, values
    // and texts.
    a.assumptions = std::move(work.assumptions);
    a.name = relation.name;
    a.equation = relation.equation;
    a.inputs_used = used_inputs(model, relation, work);
    return a;
}

} // namespace quvo
