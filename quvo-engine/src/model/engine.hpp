// Solving a capability: dispatch by key, the procedure path and the relation path (engine-internal).
#pragma once

#include <expected>

#include <quvo/model.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quvo {

// ---- Solve and answers ----

// Whether a procedure's refusal names the inputs it concerns, which takes a few more runs of the
// procedure; figures keep only what solves and leave refusals bare.
enum class RefusalDetail : std::uint8_t { Named, Bare };

// The one operation for computing a capability; every refusal is an Answer.
Answer solve(const PackModel &model, std::string_view key, const NamedInputs &inputs,
             const std::optional<std::string> &target, RefusalDetail detail = RefusalDetail::Named);

// A request value as a given input: integers and floats unwrapped, texts as Text, the rest as JSON.
InputValue json_to_input(const Json &value);

// The first record whose key equals the text byte for byte.
const Procedure *find_capability(const std::vector<Procedure> &list, std::string_view key);
const Relation *find_capability(const std::vector<Relation> &list, std::string_view key);

Answer answer_with_message(std::string outcome, std::string message);
Answer clone_answer(const Answer &answer);
void drop_answer(Answer &answer);

// A kind name as words: every "_" shown as a blank.
std::string blanks_for_underscores(std::string_view text);
const QuantityKind *find_kind(const PackModel &model, std::string_view kind);
const RelationSymbol *find_symbol(const std::vector<RelationSymbol> &symbols, std::string_view name);
// How answers name a relation symbol: its description, else its kind in words.
std::string symbol_label(const RelationSymbol &symbol);
// floor(x) written as a whole number, exactly also beyond the 64-bit range ("1e{}" in messages).
std::string whole_number_text(double x);

// ---- Procedure path ----

Answer solve_procedure(const PackModel &model, std::string_view key, const NamedInputs &inputs,
                       const Procedure &procedure, RefusalDetail detail = RefusalDetail::Named);

// Symbol to SI value of the numeric inputs given.
using SiValues = std::unordered_map<std::string, double>;
// Symbol to text of the coerced text and choice inputs.
using TextValues = std::unordered_map<std::string, std::string>;

Answer finish_answer(const Procedure &procedure, std::vector<OutputValue> outputs, std::vector<SiEntry> si,
                     const std::vector<std::string> &order, double residual, const SiValues &si_values,
                     const TextValues &text_values, const PackModel &model);
Answer invalid_input_answer(const Procedure &procedure, const std::vector<SiEntry> &si,
                            std::string_view reason);
Answer internal_error_answer();
// The kind's SI unit text; empty for "number" and for a kind missing from the model.
std::string kind_unit(const PackModel &model, std::string_view kind);
std::vector<OutputValue> outputs_to_values(std::vector<std::pair<std::string, Json>> outputs,
                                           const Procedure &procedure, const PackModel &model);
Answer unreadable_input_message(std::string_view name, const InputValue &value, std::string_view kind,
                                const PackModel &model);

// A number and its unit text from a given value; empty when unreadable.
struct Quantity {
    double number = 0.0;
    std::string unit;
};
std::optional<Quantity> read_quantity(const InputValue &value, std::string_view default_unit);
// A given value of a quantity kind read with its unit: the number as given and its SI value, or the
// INVALID_INPUT answer that refuses it (unreadable, a unit of another dimension, no finite number).
struct KindQuantity {
    Quantity given;
    double si = 0.0;
};
std::expected<KindQuantity, Answer> read_kind_quantity(const PackModel &model, std::string_view name,
                                                       const InputValue &value, std::string_view kind_name,
                                                       const QuantityKind &kind);
std::string not_a_number_message(std::string_view name, const InputValue &value);
// not_a_number_message, or for a number written in digits that `x`, its value, shows to be infinite, the
// refusal that calls it too large.
std::string not_a_finite_number_message(std::string_view name, const InputValue &value, double x);
// A value read as a plain number without a unit; empty when it is none.
std::optional<double> read_plain_number(const InputValue &value);
// The decimal float syntax of given numbers: sign, digits, point, exponent, or inf/infinity/nan.
std::optional<double> read_decimal_float(std::string_view text);

// ---- Relation path ----

Answer solve_relation(const PackModel &model, const Relation &relation, std::string_view key,
                      const NamedInputs &inputs, const std::optional<std::string> &target);

// The symbol name a given input name or target text means: the name itself, "kind/role", or a kind.
std::optional<std::string> resolve_symbol(const std::vector<RelationSymbol> &symbols, std::string_view text);
// The kind's SI unit text from the kinds table; empty when the kind is not there.
std::string kind_si_unit(const PackModel &model, std::string_view kind);

// What solving a relation for one symbol came to.
struct RelationSolution {
    enum class Kind : std::uint8_t {
        Solved,              // value, bound
        InputSign,           // value, symbol: a known value violates its symbol's sign
        Impossible,          // values: every candidate violated the target's sign
        NoRealValue,         // no real candidate
        Several,             // values: two or more admissible values, in the order found
        OutOfRange,          // magnitude: the value over- or underflows
        Unreliable,          // the order of magnitude cannot be settled
        ImpossibleMagnitude, // sign, magnitude: an overflowing value of the wrong sign
    };
    Kind kind = Kind::NoRealValue;
    std::string symbol; // the target's, except for InputSign
    double value = 0.0;
    double bound = 0.0;
    std::vector<double> values;
    double magnitude = 0.0; // log10 of the magnitude
    int sign = 0;

    static RelationSolution of(Kind kind, std::string symbol) {
        RelationSolution r;
        r.kind = kind;
        r.symbol = std::move(symbol);
        return r;
    }
    static RelationSolution solved(std::string symbol, double value, double bound) {
        RelationSolution r = of(Kind::Solved, std::move(symbol));
        r.value = value;
        r.bound = bound;
        return r;
    }
    static RelationSolution input_sign(std::string symbol, double value) {
        RelationSolution r = of(Kind::InputSign, std::move(symbol));
        r.value = value;
        return r;
    }
    static RelationSolution with_values(Kind kind, std::string symbol, std::vector<double> values) {
        RelationSolution r = of(kind, std::move(symbol));
        r.values = std::move(values);
        return r;
    }
    static RelationSolution out_of_range(std::string symbol, double magnitude) {
        RelationSolution r = of(Kind::OutOfRange, std::move(symbol));
        r.magnitude = magnitude;
        return r;
    }
    static RelationSolution impossible_magnitude(std::string symbol, int sign, double magnitude) {
        RelationSolution r = of(Kind::ImpossibleMagnitude, std::move(symbol));
        r.sign = sign;
        r.magnitude = magnitude;
        return r;
    }
};

RelationSolution solve_relation_for(const Relation &relation, const std::string &target,
                                    const SiValues &values);
// (relative residual, relative error bound) of the relation at these values; empty when a term fails.
std::optional<std::pair<double, double>> relation_residual(const Relation &relation, const SiValues &values);
// The sentence the user reads for a solution other than a single value; empty for an unknown symbol.
std::string feasibility_message(const PackModel &model, const std::vector<RelationSymbol> &symbols,
                                const TextValues &given_texts, const RelationSolution &solution);

} // namespace quvo
