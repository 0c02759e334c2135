// The figure context a pack's builder receives: counted nested solves and readings of inputs and outputs.
#include "figures/frame.hpp"
#include "model/coerce.hpp"
#include "model/engine.hpp"

#include <quvo/value.hpp>

#include <algorithm>
#include <cmath>

namespace quvo {

namespace {

// Counts one nested solve and runs it, under the request's budget when there is one.
std::optional<Answer> counted_solve(const FigureContext &ctx, std::string_view key, const NamedInputs &inputs,
                                    const std::optional<std::string> &target) {
    // The count lives in the context and is shared by every solve made through it, so solve_nested
    // and solve_other draw on the same limit. With limit 3 and used 3 the call returns before
    // anything runs.
    if (ctx.used >= ctx.limit)
        return std::nullopt;
    // Counted before the solve runs, so a solve that fails or is refused still uses up one of the
    // limit.
    ctx.used += 1;
    std::optional<Answer> answer;
    if (ctx.budget)
        answer = budget_solve(*ctx.budget, key, inputs, target);
    else
        answer = solve(ctx.model, key, inputs, target, RefusalDetail::Bare);
    // A spent limit, a missing answer and any outcome other than SOLVED all come back as nullopt,
    // so callers cannot tell them apart.
    if (!answer || answer->outcome != "SOLVED")
        return std::nullopt;
    return answer;
}

} // namespace

NamedInputs clone_inputs(const NamedInputs &inputs) {
    return inputs; // every member of InputValue is a value type, so a copy is deep
}

InputValue clone_input_value(const InputValue &value) {
    return value;
}

// Solves the context's own capability and target again with some inputs changed. Overrides work on
// a copy, so ctx.inputs stays as it was. A known name is replaced in place and a new one is
// appended: inputs a=1, b=2 with overrides b=5, c=7 give a=1, b=5, c=7. If a name repeats in the
// overrides, the last one wins.
std::optional<Answer> solve_nested(const FigureContext &ctx, const NamedInputs &overrides) {
    NamedInputs inputs = clone_inputs(ctx.inputs);
    for (const auto &[name, value] : overrides) {
        auto it = std::find_if(inputs.begin(), inputs.end(), [&](const auto &p) { return p.first == name; });
        if (it != inputs.end())
            it->second = clone_input_value(value);
        else
            inputs.emplace_back(name, clone_input_value(value));
    }
    return counted_solve(ctx, ctx.key, inputs, ctx.target);
}

// Nothing is merged from ctx.inputs and no target is passed on, so the caller must supply every
// input the other capability needs.
std::optional<Answer> solve_other(const FigureContext &ctx, std::string_view key, const NamedInputs &inputs) {
    return counted_solve(ctx, key, clone_inputs(inputs), std::nullopt);
}

std::optional<Answer> solve_with_numbers(const FigureContext &ctx, const NumberPairs &pairs) {
    NamedInputs overrides;
    for (const auto &[name, x] : pairs) {
        // One infinite or NaN number abandons the whole call before a solve is counted.
        if (!std::isfinite(x))
            return std::nullopt;
        overrides.emplace_back(name, InputValue::from_float(x));
    }
    return solve_nested(ctx, overrides);
}

std::optional<double> answer_value(const Answer &answer, std::string_view name) {
    // A non-empty values list is the sole source: a name missing from it yields nullopt, without
    // trying the single value below.
    if (!answer.values.empty()) {
        for (const OutputValue &v : answer.values)
            if (v.symbol == name)
                return finite_number(v.value);
        return std::nullopt;
    }
    if (answer.solved_for == name || answer.target == name)
        if (answer.value && std::isfinite(*answer.value))
            return answer.value;
    return std::nullopt;
}

std::optional<double> si_value(const std::vector<SiEntry> &entries, std::string_view name) {
    // The first entry with the symbol decides, even when its value is not finite and a later entry
    // repeats the symbol.
    for (const SiEntry &e : entries)
        if (e.symbol == name)
            return std::isfinite(e.value) ? std::optional<double>(e.value) : std::nullopt;
    return std::nullopt;
}

std::optional<CoercedValue> coerced_input(const FigureContext &ctx, std::string_view name) {
    const Procedure *proc = find_capability(ctx.model.procedures, ctx.key);
    if (!proc)
        return std::nullopt;
    const InputSpec *spec = nullptr;
    for (const InputSpec &s : proc->inputs) {
        if (s.symbol == name) {
            spec = &s;
            break;
        }
    }
    // Coercion needs the input's spec, so a name the procedure does not declare gives nullopt even
    // if the request carries it. A declared input absent from the request also gives nullopt; no
    // default is filled in here.
    if (!spec)
        return std::nullopt;
    for (const auto &[n, value] : ctx.inputs) {
        if (n == name) {
            auto coerced = coerce_input(*spec, value);
            if (!coerced)
                return std::nullopt;
            return std::move(*coerced);
        }
    }
    return std::nullopt;
}

std::optional<std::string> input_text(const FigureContext &ctx, std::string_view name) {
    std::optional<CoercedValue> v = coerced_input(ctx, name);
    // The kind is checked first because std::get throws when the payload holds another type.
    if (!v || v->kind() != CoercedValue::Kind::Text)
        return std::nullopt;
    return std::get<std::string>(v->payload);
}

// Scalars come back as a one-element list, so 3 becomes {3.0} and callers handle one shape.
std::optional<std::vector<double>> input_numbers(const FigureContext &ctx, std::string_view name) {
    std::optional<CoercedValue> v = coerced_input(ctx, name);
    if (!v)
        return std::nullopt;
    switch (v->kind()) {
    case CoercedValue::Kind::Number: {
        double x = std::get<double>(v->payload);
        if (!std::isfinite(x))
            return std::nullopt;
        return std::vector<double>{x};
    }
    case CoercedValue::Kind::Integer:
        return std::vector<double>{static_cast<double>(std::get<std::int64_t>(v->payload))};
    case CoercedValue::Kind::Vector: {
        const auto &xs = std::get<std::vector<double>>(v->payload);
        // One non-finite element rejects the whole vector, while an empty vector passes through as
        // an empty list.
        for (double x : xs)
            if (!std::isfinite(x))
                return std::nullopt;
        return xs;
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::string> input_display(const InputValue &value) {
    if (value.is_text())
        return value.text();
    if (value.is_int())
        return fmt_i64(value.int_value());
    if (value.is_float())
        return fmt_float_repr(value.float_value());
    const Json &j = value.json();
    if (j.is_bool())
        return j.as_bool() ? "true" : "false";
    if (j.is_string())
        return j.as_string();
    // JSON nulls, numbers, arrays and objects have no short text here; describe_inputs shows them
    // as "(list)".
    return std::nullopt;
}

std::string describe_inputs(const NamedInputs &inputs) {
    if (inputs.empty())
        return {};
    std::string items;
    // Only the first eight inputs are listed, each value cut by truncate_chars with a limit of 28,
    // which keeps the sentence short.
    for (std::size_t i = 0; i < inputs.size() && i < 8; ++i) {
        const auto &[name, value] = inputs[i];
        std::string shown = truncate_chars(input_display(value).value_or("(list)"), 28);
        items += (i ? ", " : "") + name + " = " + shown;
    }
    // The leading space lets the sentence follow other text directly, as in " Your inputs: a = 1,
    // b = (list)."
    return " Your inputs: " + items + ".";
}

} // namespace quvo
