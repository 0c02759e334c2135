// The pack model (capabilities, kinds, labels), the solver's answers and the pack's procedure protocol.
#pragma once

#include <quvo/json.hpp>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace quvo {

class Value;
struct ModelExpr; // an expression tree of the model document
// Trees are immutable once read and shared between the model's records.
using ModelExprPtr = std::shared_ptr<const ModelExpr>;

// ---- Quantity kinds ----

// Eight reduced rational exponents: mass, length, time, current, temperature, amount, luminous
// intensity, plane angle. Zero is 0/1, so equality of the pairs is equality of the rationals.
struct KindDimension {
    std::array<std::int64_t, 8> num{};
    std::array<std::int64_t, 8> den{1, 1, 1, 1, 1, 1, 1, 1};
    friend bool operator==(const KindDimension &, const KindDimension &) = default;
};

struct QuantityKind {
    std::string name;
    std::string unit; // SI unit as a unit expression ("m/s^2"); empty when the document gives none
    KindDimension dim;
    bool difference = false; // values are differences: an offset unit converts without its offset
};

// ---- Procedures ----

struct InputBound {
    double value = 0.0;
    std::string text; // the bound as messages show it ("3", "2.5", "1000.0")
};

struct InputSpec {
    std::string symbol;
    std::string kind;
    std::string meaning;
    bool required = true;
    std::string type;
    std::vector<std::string> choices;
    std::optional<InputBound> min;
    std::optional<InputBound> max;
    std::optional<std::uint64_t> min_length;
    std::optional<std::uint64_t> max_length;
};

struct OutputSpec {
    std::string symbol;
    std::string kind;
    std::string meaning;
    ModelExprPtr expr; // null when the output has no formula
};

struct ProcedureCondition {
    std::string text;
    ModelExprPtr diff;
    std::string op;
};

struct ProcedureEquation {
    ModelExprPtr lhs;
    ModelExprPtr rhs;
};

struct Procedure {
    std::string key;
    std::string name;
    std::string method;
    std::string primary;
    std::vector<InputSpec> inputs;
    std::vector<OutputSpec> outputs;
    std::vector<ProcedureCondition> conditions;
    std::vector<ProcedureEquation> equations;
    std::vector<std::string> assumptions;
    std::string structured_example;
    bool native = false;
    std::string topic;
    std::vector<std::string> keywords;
    std::vector<std::string> templates;
    std::vector<std::string> questions;
};

// ---- Relations ----

struct SymbolDefault {
    double value = 0.0;
    std::string unit;
    std::optional<std::string> assumption; // present whenever the document gives a text, even empty
    std::vector<std::string> unless;
};

struct RelationSymbol {
    std::string name;
    std::string kind;
    std::string role; // "plain" when the document gives none
    std::string sign; // "any" when the document gives none
    std::string desc;
    std::optional<SymbolDefault> default_;
};

struct SolvedForm {
    ModelExprPtr form;
    ModelExprPtr alt; // null when absent
    std::vector<ModelExprPtr> variants;
    std::vector<ModelExprPtr> terms;
    std::vector<ModelExprPtr> bounded_terms;
};

struct Relation {
    std::string key;
    std::string name;
    std::string equation;
    std::string lhs;
    std::vector<RelationSymbol> symbols;
    std::vector<std::string> assumptions;
    std::vector<std::string> requires_;
    std::vector<std::string> excludes;
    bool dimensions_consistent = false;
    std::unordered_map<std::string, std::vector<SolvedForm>> forms;
    std::vector<ModelExprPtr> residual_terms;
    std::vector<ModelExprPtr> residual_bounded;
    std::string family;
    std::vector<std::string> examples;
};

// ---- Inputs as the pack's procedures receive them ----

// One edge of an edges input; either every edge of one input has a weight or none has.
struct Edge {
    std::string u;
    std::string v;
    std::optional<double> weight;
};

// One input converted to its declared type; the case index is the order of the cases.
struct CoercedValue {
    enum class Kind : std::uint8_t { Number, Integer, Text, Boolean, Vector, Matrix, Edges };
    using Payload = std::variant<double, std::int64_t, std::string, bool, std::vector<double>,
                                 std::vector<std::vector<double>>, std::vector<Edge>>;
    Payload payload;

    Kind kind() const noexcept { return static_cast<Kind>(payload.index()); }
    static CoercedValue number(double x) { return {Payload(std::in_place_index<0>, x)}; }
    static CoercedValue integer(std::int64_t i) { return {Payload(std::in_place_index<1>, i)}; }
    static CoercedValue text(std::string s) { return {Payload(std::in_place_index<2>, std::move(s))}; }
    static CoercedValue boolean(bool b) { return {Payload(std::in_place_index<3>, b)}; }
    static CoercedValue vector(std::vector<double> xs) {
        return {Payload(std::in_place_index<4>, std::move(xs))};
    }
    static CoercedValue matrix(std::vector<std::vector<double>> rows) {
        return {Payload(std::in_place_index<5>, std::move(rows))};
    }
    static CoercedValue edges(std::vector<Edge> es) {
        return {Payload(std::in_place_index<6>, std::move(es))};
    }
};

using ProcedureInputs = std::unordered_map<std::string, CoercedValue>;

// What the pack's runner answers for one procedure call.
struct ProcedureResult {
    enum class Kind : std::uint8_t { Solved, Invalid, NotHandled };
    Kind kind = Kind::NotHandled;
    std::vector<std::pair<std::string, Json>> outputs; // Solved: in the order the body produced them
    double residual = 0.0;                             // Solved: disagreement of a second evaluation
    std::string message;                               // Invalid: the procedure's own refusal
    bool out_of_range = false; // Invalid: the values left the number range on the way; no input refused

    static ProcedureResult solved(std::vector<std::pair<std::string, Json>> outputs, double residual) {
        return {Kind::Solved, std::move(outputs), residual, {}, false};
    }
    static ProcedureResult invalid(std::string message) {
        return {Kind::Invalid, {}, 0.0, std::move(message), false};
    }
    static ProcedureResult invalid_out_of_range(std::string message) {
        return {Kind::Invalid, {}, 0.0, std::move(message), true};
    }
    static ProcedureResult not_handled() { return {}; }
};

using ProcedureRunner = std::function<ProcedureResult(std::string_view key, const ProcedureInputs &inputs)>;

struct FigureContext;
struct Figure;
using FiguresBuilder = std::vector<Figure> (*)(const FigureContext &);

// A process-unique number for each model object: a copy or an assignment takes a new one, so caches
// keyed by a model never mistake it for another that once lived at the same address.
class ModelSerial {
public:
    ModelSerial() noexcept : value_(next()) {}
    ModelSerial(const ModelSerial &) noexcept : value_(next()) {}
    ModelSerial &operator=(const ModelSerial &) noexcept {
        value_ = next();
        return *this;
    }
    std::uint64_t value() const noexcept { return value_; }

private:
    static std::uint64_t next() noexcept {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }
    std::uint64_t value_;
};

// One pack's model, built once and then read by every thread without locks.
struct PackModel {
    std::string model;
    std::string distribution;
    std::string version;
    std::vector<Relation> relations;
    std::vector<Procedure> procedures;
    std::vector<Json> forms;
    Json terms;
    std::unordered_map<std::string, QuantityKind> kinds;
    std::unordered_map<std::string, std::pair<std::string, std::string>> labels; // phrase to (kind, role)
    ProcedureRunner run;              // empty after loading; set by the pack
    FiguresBuilder figures = nullptr; // empty after loading; set by the pack
    ModelSerial serial;
};

// The model document read into a PackModel, or the first error met.
std::expected<PackModel, std::string> load_pack_model(std::string_view document);

// ---- Given inputs and answers ----

// One given input value: a JSON value, a text, an integer or a float.
struct InputValue {
    std::variant<Json, std::string, std::int64_t, double> payload;

    bool is_json() const noexcept { return payload.index() == 0; }
    bool is_text() const noexcept { return payload.index() == 1; }
    bool is_int() const noexcept { return payload.index() == 2; }
    bool is_float() const noexcept { return payload.index() == 3; }
    const Json &json() const { return std::get<0>(payload); }
    const std::string &text() const { return std::get<1>(payload); }
    std::int64_t int_value() const { return std::get<2>(payload); }
    double float_value() const { return std::get<3>(payload); }

    static InputValue from_json(Json j) { return {decltype(payload)(std::in_place_index<0>, std::move(j))}; }
    static InputValue from_text(std::string s) {
        return {decltype(payload)(std::in_place_index<1>, std::move(s))};
    }
    static InputValue from_int(std::int64_t i) { return {decltype(payload)(std::in_place_index<2>, i)}; }
    static InputValue from_float(double x) { return {decltype(payload)(std::in_place_index<3>, x)}; }
};

using NamedInputs = std::vector<std::pair<std::string, InputValue>>;

struct SiEntry {
    std::string symbol;
    double value = 0.0;
};

struct OutputValue {
    std::string symbol;
    Json value;       // exactly as the computation produced it
    std::string unit; // SI unit of the output's declared kind; empty when unknown or "number"
};

struct UsedInput {
    std::string symbol;
    std::string unit;
    double value = 0.0; // NaN for a text input
    std::string text;   // empty for a numeric input
};

// The result of one solve; every refusal is an Answer with an outcome code and a message.
struct Answer {
    std::string outcome;
    std::string message;
    std::optional<double> value;
    std::optional<std::string> unit;
    std::optional<std::string> solved_for;
    std::vector<SiEntry> si;
    std::vector<OutputValue> values;
    std::optional<std::string> target;
    std::string phrase;
    std::vector<std::string> assumptions;
    std::string name;
    std::string equation;
    std::vector<UsedInput> inputs_used; // never written to JSON
};

// ---- The bridge between the pack's procedure bodies and the runtime ----

// A coerced input as the runtime value the procedure body works on.
Value value_from_input(const CoercedValue &input);
// A runtime value as JSON: non-finite floats as null, -0.0 as 0.0, complex as {"re", "im"}.
Json value_to_json(const Value &v);

// ---- Installing the pack's model behind the engine's text entry points ----

// Gives the model the text entry points of engine.hpp compute with; built on first use by the accessor.
using PackModelAccessor = const PackModel &(*)();
void set_pack_model_accessor(PackModelAccessor accessor);

// compute_json with an explicit model.
std::string compute_json(const PackModel &model, std::string_view request);
// ask with an explicit model.
std::string ask(const PackModel &model, std::string_view question);
// search_capabilities with an explicit model.
std::string search_capabilities(const PackModel &model, std::string_view query, std::size_t limit);

} // namespace quvo
