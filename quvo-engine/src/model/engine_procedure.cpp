// The procedure path: given inputs checked and read, the pack's runner or the output formulas, the answer.
#include "engine.hpp"

#include "coerce.hpp"
#include "engine_model.hpp"
#include "runtime/py_json.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>
#include <quvo/value.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quvo {

namespace {

// Turns given inputs into a procedure's answer. solve_procedure reads them into one ProcedureWork,
// then checks for missing inputs, whole numbers and conditions in that order, and a refusal at one
// step keeps the later ones from running. A native procedure then goes to the pack's runner, while
// another has its output formulas evaluated and its equations checked. Both ways meet in
// finish_answer, which withholds the value when the residual is too large. Number texts from
// read_quantity and read_plain_number go through read_decimal_float, which checks their syntax
// before converting.
constexpr double kResidualLimit = 1e-9;

const InputSpec *find_input(const Procedure &procedure, std::string_view symbol) {
    for (const InputSpec &in : procedure.inputs) {
        if (in.symbol == symbol)
            return &in;
    }
    return nullptr;
}

std::string not_an_input_message(std::string_view name, std::string_view key, const Procedure &procedure) {
    std::string takes;
    for (const InputSpec &in : procedure.inputs) {
        if (!takes.empty())
            takes += ", ";
        takes += fmt::format("{} ({})", in.symbol, in.meaning);
    }
    return fmt::format("'{}' is not an input of {}. It takes: {}.", quoted_text(name), key, takes);
}

// The working tables of one procedure solve.
struct ProcedureWork {
    // Coerced values by symbol, numeric ones already in SI. The runner receives this table, and
    // needs_input judges by it what is missing.
    ProcedureInputs inputs;
    SiValues si_values;
    // Numeric symbols in the order first given, without repeats; si_values is unordered and cannot
    // supply it. A symbol listed here must also be in si_values, because later lookups use at(),
    // which throws on a missing key.
    std::vector<std::string> order;
    TextValues text_values;
};

// A numeric input read with its unit into SI; the refusal ends the solve.
std::optional<Answer> read_numeric_input(const PackModel &model, const std::string &name,
                                         const InputValue &value, const InputSpec &spec,
                                         ProcedureWork &work) {
    std::optional<double> si;
    // The pointer is also null for a kind the model has no record of, and the value is then read
    // as a plain number without a unit.
    const QuantityKind *kind = spec.kind == "number" ? nullptr : find_kind(model, spec.kind);
    if (kind) {
        auto quantity = read_kind_quantity(model, name, value, spec.kind, *kind);
        if (!quantity)
            return std::move(quantity.error());
        si = quantity->si;
    } else {
        si = read_plain_number(value);
    }
    // An unreadable value is passed on as NaN, which selects the "is not a number" wording.
    // Nothing has been stored yet, so a refused value leaves the tables as they were.
    if (!si || !std::isfinite(*si))
        return answer_with_message("INVALID_INPUT",
                                   not_a_finite_number_message(name, value, si.value_or(std::nan(""))));
    // A name given twice keeps its first place while the last value wins: a=1, b=2, a=3 gives the
    // order a, b with a at 3.
    if (!work.si_values.contains(name))
        work.order.push_back(name);
    work.si_values[name] = *si;
    work.inputs.insert_or_assign(name, CoercedValue::number(*si));
    return std::nullopt;
}

std::optional<Answer> coerce_given(const std::string &name, const InputValue &value, const InputSpec &spec,
                                   const Procedure &procedure, ProcedureWork &work) {
    // Formulas here are evaluated over numbers alone, so without a runner to take the value, a
    // type other than choice is refused before it is coerced.
    if (spec.type != "choice" && !procedure.native) {
        return answer_with_message(
            "INVALID_INPUT", fmt::format("{}: a {} input is not supported by this build.", name, spec.type));
    }
    auto coerced = coerce_input(spec, value);
    if (!coerced) {
        // A Message error lacks just its full stop. A Mismatch carries no text, so the sentence
        // after this block names the declared type and quotes the value.
        if (coerced.error().kind == CoerceError::Kind::Message) {
            return answer_with_message("INVALID_INPUT", fmt::format("{}.", coerced.error().message));
        }
        return answer_with_message(
            "INVALID_INPUT", fmt::format("{}: expected a {}, got {}.", name, spec.type, quoted_input(value)));
    }
    // The text must be copied before the move below takes the payload. Values of other kinds reach
    // the runner but are not listed among the answer's used inputs.
    if (coerced->kind() == CoercedValue::Kind::Text)
        work.text_values[name] = std::get<std::string>(coerced->payload);
    work.inputs.insert_or_assign(name, std::move(*coerced));
    return std::nullopt;
}

// One given input read by its declared type into `work`; the refusal ends the solve.
std::optional<Answer> read_input(const PackModel &model, const std::string &name, const InputValue &value,
                                 const InputSpec &spec, const Procedure &procedure, ProcedureWork &work) {
    if (spec.type.empty() || spec.type == "number")
        return read_numeric_input(model, name, value, spec, work);
    return coerce_given(name, value, spec, procedure, work);
}

// Gathers the missing required inputs into one message, so that the user can supply them together.
// It must run after the given inputs are read, since an input counts as present once it is in
// work.inputs.
std::optional<Answer> needs_input(std::string_view key, const Procedure &procedure,
                                  const ProcedureWork &work) {
    std::vector<std::string> symbols;
    std::vector<std::string> meanings;
    for (const InputSpec &in : procedure.inputs) {
        if (in.required && !work.inputs.contains(in.symbol)) {
            symbols.push_back(in.symbol);
            meanings.push_back(in.meaning);
        }
    }
    if (symbols.empty())
        return std::nullopt;
    return answer_with_message("NEEDS_INPUT",
                               fmt::format("{} needs {} ({}). Example: {}.", key, fmt::join(symbols, ", "),
                                           fmt::join(meanings, "; "), procedure.structured_example));
}

// The real value of a complex result, or NaN when its imaginary part is not negligible.
double real_part_of(const std::optional<Complex> &z) {
    if (!z)
        return std::nan("");
    // The tolerance is relative above magnitude 1 and absolute below it: 1000+1e-10i passes, as
    // its limit is 1e-9, while 0+1e-10i exceeds 1e-12 and gives NaN. A NaN in either part fails
    // the comparison and also gives NaN.
    if (std::abs(z->imag()) <= std::max(std::abs(z->real()), 1.0) * 1e-12)
        return z->real();
    return std::nan("");
}

// Compares the condition's difference with zero. An evaluation error or a value that is not real
// counts as not holding, so a condition that cannot be checked refuses the solve.
bool condition_holds(const ProcedureCondition &c, const SiValues &values) {
    double v = real_part_of(eval_complex(*c.diff, values));
    if (std::isnan(v))
        return false;
    if (c.op == ">")
        return v > 0;
    if (c.op == "<")
        return v < 0;
    if (c.op == ">=")
        return v >= 0;
    if (c.op == "<=")
        return v <= 0;
    // Equality has an absolute tolerance: a difference of 1e-13 counts as zero, so != fails,
    // although > would hold for it.
    if (c.op == "!=")
        return std::abs(v) > 1e-12;
    return false;
}

// Outputs of a procedure that is not native, from their formulas, then the residual of its equations.
Answer solve_by_expressions(const PackModel &model, const Procedure &procedure, std::vector<SiEntry> si,
                            const ProcedureWork &work) {
    std::vector<OutputValue> outputs;
    for (const OutputSpec &out : procedure.outputs) {
        if (!out.expr)
            return internal_error_answer();
        auto z = eval_complex(*out.expr, work.si_values);
        if (!z || !std::isfinite(z->real()) || !std::isfinite(z->imag()))
            return internal_error_answer();
        double x = z->real();
        // Same tolerance as real_part_of, tested directly so that the refusal can name the output.
        if (std::abs(z->imag()) > std::max(std::abs(x), 1.0) * 1e-12) {
            return invalid_input_answer(procedure, si,
                                        fmt::format("{} has no real value for these inputs", out.symbol));
        }
        // A zero or subnormal result may be a true zero or an underflow, and the double alone
        // cannot tell which. The logarithm settles it: at -320.4 the output is refused as about
        // 1e-321. Without a finite logarithm the value is accepted as it stands.
        if (x == 0.0 || std::fpclassify(x) == FP_SUBNORMAL) {
            auto m = log10_magnitude(*out.expr, work.si_values);
            if (m && std::isfinite(*m) && *m < -307) {
                return invalid_input_answer(
                    procedure, si,
                    fmt::format("with these inputs, {} comes out at about 1e{}, smaller than the smallest "
                                "number this "
                                "program can represent (about 1e-308): it is effectively zero.",
                                out.symbol, whole_number_text(*m)));
            }
        }
        // Adding 0.0 turns a negative zero into a plain one.
        outputs.push_back({out.symbol, json_float(x + 0.0), kind_unit(model, out.kind)});
    }

    double residual = 0.0;
    // Equations may refer to outputs as well as inputs, so both go into one table. It is a copy,
    // which leaves work.si_values holding just the inputs that finish_answer reports.
    SiValues extended = work.si_values;
    for (const OutputValue &out : outputs) {
        std::optional<double> v = out.value.as_double();
        extended[out.symbol] = v && std::isfinite(*v) ? *v : std::nan("");
    }
    for (const ProcedureEquation &eq : procedure.equations) {
        auto lhs = eval_complex(*eq.lhs, extended);
        auto rhs = eval_complex(*eq.rhs, extended);
        if (!lhs || !rhs) {
            // An equation that cannot be evaluated cannot confirm the result. Infinity survives
            // the later std::max calls, so the answer fails the limit whatever the other equations
            // give.
            residual = std::numeric_limits<double>::infinity();
            continue;
        }
        double diff = complex_abs(*lhs - *rhs);
        // The difference is relative to both magnitudes, with a divisor of at least 1 so that
        // sides near zero do not inflate it. Sides 1000 and 1000.000001 give about 1e-6 / 2000 =
        // 5e-10, within the limit; sides 0 and 1e-12 give 1e-12 instead of 1.
        double r = diff / std::max(complex_abs(*lhs) + complex_abs(*rhs), 1.0);
        if (!std::isnan(r))
            residual = std::max(residual, r);
    }
    return finish_answer(procedure, std::move(outputs), std::move(si), work.order, residual, work.si_values,
                         work.text_values, model);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The inputs of a worked example written as a call: solve('key', f='7000 Hz', N=2).
NamedInputs example_inputs(std::string_view example) {
    NamedInputs out;
    // The first separator ends the key, which is skipped. For the call shown above, the loop
    // yields f with 7000 Hz and N with 2, then stops at the closing bracket. An example without a
    // separator yields no inputs.
    std::size_t at = example.find(", ");
    while (at != std::string_view::npos) {
        at += 2;
        const std::size_t equals = example.find('=', at);
        if (equals == std::string_view::npos)
            break;
        std::size_t from = equals + 1, to = 0, next = 0;
        if (from < example.size() && example[from] == '\'') {
            // A quoted value runs to the next quote, so it may contain commas or brackets. next is
            // then set past that quote, where the following separator is expected.
            ++from;
            to = example.find('\'', from);
            next = to == std::string_view::npos ? to : to + 1;
        } else {
            to = next = example.find_first_of(",)", from);
        }
        if (to == std::string_view::npos)
            break;
        // Unquoted values become texts too, so N=2 passes through the same readers as a text the
        // user gave.
        out.emplace_back(std::string(example.substr(at, equals - at)),
                         InputValue::from_text(std::string(example.substr(from, to - from))));
        at = example.substr(next).starts_with(", ") ? next : std::string_view::npos;
    }
    return out;
}

bool same_refusal(const ProcedureResult &a, const ProcedureResult &b) {
    // A refusal in other words counts as a changed answer, so an input whose move swaps one
    // refusal for another is still named.
    return a.kind == b.kind && a.message == b.message && a.out_of_range == b.out_of_range;
}

// The inputs a refusal of the runner concerns, in the procedure's order. Each given input can be moved
// to a value the procedure is known to take: its worked example's, or for an optional input, none. The
// inputs whose move changes the answer are named; where no single move does, those that keep the
// refusal when every other input is moved; failing that, every input that can be moved.
std::vector<std::string> refused_inputs(const PackModel &model, std::string_view key,
                                        const Procedure &procedure, const ProcedureWork &work,
                                        const ProcedureResult &refusal) {
    ProcedureWork example;
    for (const auto &[name, value] : example_inputs(procedure.structured_example)) {
        // A refusal is dropped here: an example input that cannot be read stays out of
        // example.inputs, and that input can then be moved only if it is optional.
        if (const InputSpec *spec = find_input(procedure, name))
            read_input(model, name, value, *spec, procedure, example);
    }
    std::vector<const InputSpec *> given;
    for (const InputSpec &in : procedure.inputs) {
        if (work.inputs.contains(in.symbol) && (example.inputs.contains(in.symbol) || !in.required))
            given.push_back(&in);
    }
    auto move = [&](ProcedureInputs &trial, const InputSpec &in) {
        if (auto found = example.inputs.find(in.symbol); found != example.inputs.end())
            trial.insert_or_assign(in.symbol, found->second);
        else
            trial.erase(in.symbol);
    };
    std::vector<std::string> named;
    // Trials call the runner directly, without repeating the whole-number and condition checks
    // that solve_procedure made on the given values.
    for (const InputSpec *in : given) {
        ProcedureInputs trial = work.inputs;
        move(trial, *in);
        if (!same_refusal(model.run(key, trial), refusal))
            named.push_back(in->symbol);
    }
    // Two inputs may each cause the same refusal: moving a leaves it standing because of b, and
    // the reverse, so the first pass names neither. Here a is kept while b is moved, the refusal
    // stays and a is named; likewise b. The list is chosen once, before the loop starts, so naming
    // an input does not cut the pass short.
    for (const InputSpec *in : named.empty() ? given : std::vector<const InputSpec *>()) {
        ProcedureInputs trial = work.inputs;
        for (const InputSpec *other : given) {
            if (other != in)
                move(trial, *other);
        }
        if (same_refusal(model.run(key, trial), refusal))
            named.push_back(in->symbol);
    }
    if (named.empty()) {
        for (const InputSpec *in : given)
            named.push_back(in->symbol);
    }
    return named;
}

// The runner's refusal with the inputs it concerns quoted as they were given.
std::string naming_refused_inputs(const ProcedureResult &refusal, const std::vector<std::string> &named,
                                  const NamedInputs &inputs) {
    std::string reason = refusal.message;
    if (named.empty())
        return reason;
    std::string quotes;
    // Every named input was given: the names come from the inputs read.
    for (std::size_t i = 0; i < named.size(); ++i) {
        // Searched from the back because a name given twice was read with its last value, and that
        // is the one to quote.
        auto given = std::find_if(inputs.rbegin(), inputs.rend(),
                                  [&](const auto &in) { return in.first == named[i]; });
        quotes += i == 0 ? "" : i + 1 == named.size() ? " and " : ", ";
        quotes += fmt::format("{}={}", named[i], quoted_input(given->second));
    }
    // For a range refusal the runner's own message is left out, and the quoted inputs become the
    // subject of the sentence.
    if (refusal.out_of_range) {
        return fmt::format("{} {} this calculation outside the range it can handle", quotes,
                           named.size() == 1 ? "takes" : "take");
    }
    // The stop is removed so that the quotes can follow: "x must be positive." becomes "x must be
    // positive, got x=-1", and invalid_input_answer ends the sentence again.
    if (reason.ends_with('.'))
        reason.pop_back();
    return fmt::format("{}, got {}", reason, quotes);
}

} // namespace

std::string kind_unit(const PackModel &model, std::string_view kind) {
    if (kind == "number")
        return {};
    const QuantityKind *k = find_kind(model, kind);
    return k ? k->unit : std::string();
}

Answer internal_error_answer() {
    return answer_with_message(
        "INTERNAL_ERROR", "Internal error: this is a defect in the engine, not a property of your question. "
                          "Please report it with the question.");
}

Answer invalid_input_answer(const Procedure &procedure, const std::vector<SiEntry> &si,
                            std::string_view reason) {
    // A reason that is already a full sentence keeps its one full stop.
    std::string_view stop = reason.ends_with('.') ? "" : ".";
    Answer a = answer_with_message("INVALID_INPUT", fmt::format("{}: {}{}", procedure.name, reason, stop));
    // Refusals made from here on carry the SI values read and the symbol sought, unlike those made
    // while inputs are still being read.
    a.si = si;
    a.solved_for = procedure.primary;
    return a;
}

Answer unreadable_input_message(std::string_view name, const InputValue &value, std::string_view kind,
                                const PackModel &model) {
    std::string unit = kind_unit(model, kind);
    return answer_with_message("INVALID_INPUT",
                               fmt::format("cannot read {}={}: give a number and a unit of {} (e.g. '3 {}').",
                                           name, quoted_input(value), blanks_for_underscores(kind), unit));
}

std::vector<OutputValue> outputs_to_values(std::vector<std::pair<std::string, Json>> outputs,
                                           const Procedure &procedure, const PackModel &model) {
    std::vector<OutputValue> values;
    values.reserve(outputs.size());
    for (auto &[symbol, value] : outputs) {
        // An output the procedure does not declare keeps its value and is looked up under an empty
        // kind. The view refers to the procedure's text, so moving the symbol below does not
        // disturb it.
        std::string_view kind;
        for (const OutputSpec &out : procedure.outputs) {
            if (out.symbol == symbol) {
                kind = out.kind;
                break;
            }
        }
        values.push_back({std::move(symbol), std::move(value), kind_unit(model, kind)});
    }
    return values;
}

std::optional<double> read_decimal_float(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::string_view body = text.substr(i);
    std::string lower;
    for (char c : body)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Compared after the sign and without regard to case, so -INF passes. The result may therefore
    // be infinite or NaN, and callers that need a finite number must test it.
    bool word = lower == "inf" || lower == "infinity" || lower == "nan";
    if (!word) {
        // Digits on both sides of the point share one count, so 5. and .5 pass while a lone point
        // does not.
        std::size_t digits = 0;
        while (i < text.size() && is_digit(text[i]))
            ++i, ++digits;
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && is_digit(text[i]))
                ++i, ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        // An exponent mark without digits refuses the whole text, so 1e is no number here.
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            if (i < text.size() && (text[i] == '+' || text[i] == '-'))
                ++i;
            std::size_t exp_digits = 0;
            while (i < text.size() && is_digit(text[i]))
                ++i, ++exp_digits;
            if (exp_digits == 0)
                return std::nullopt;
        }
        if (i != text.size())
            return std::nullopt;
    }
    double x = 0.0;
    if (!read_double(text, x))
        return std::nullopt;
    return x;
}

std::optional<Quantity> read_quantity(const InputValue &value, std::string_view default_unit) {
    if (value.is_int())
        return Quantity{static_cast<double>(value.int_value()), std::string(default_unit)};
    if (value.is_float())
        return Quantity{value.float_value(), std::string(default_unit)};
    if (value.is_json())
        return std::nullopt;
    std::string_view text = value.text();
    std::size_t pos = 0;
    while (pos < text.size()) {
        // decode_at advances the index it is given, so it works on a copy, and pos stays at the
        // first character that is not white space.
        std::size_t next = pos;
        if (!unicode::is_space(unicode::decode_at(text, next)))
            break;
        pos = next;
    }
    if (pos == text.size())
        return std::nullopt;
    std::size_t start = pos;
    if (text[pos] == '+' || text[pos] == '-') {
        ++pos;
        if (pos == text.size())
            return std::nullopt;
    }
    // Keeps out words such as inf, which read_decimal_float would accept. The checks above leave
    // pos inside the text, so indexing it is valid.
    if (!is_digit(text[pos]) && !(text[pos] == '.' && pos + 1 < text.size() && is_digit(text[pos + 1]))) {
        return std::nullopt;
    }
    while (pos < text.size() && is_digit(text[pos]))
        ++pos;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && is_digit(text[pos]))
            ++pos;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        // The e belongs to the number only when digits follow, so a second index looks ahead:
        // 2e3Hz reads as 2000 and Hz, while 3eV leaves pos at the e and reads as 3 and eV.
        std::size_t e = pos + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && is_digit(text[e])) {
            while (e < text.size() && is_digit(text[e]))
                ++e;
            pos = e;
        }
    }
    auto number = read_decimal_float(text.substr(start, pos - start));
    if (!number)
        return std::nullopt;
    std::string_view unit = trim_space(text.substr(pos));
    return Quantity{*number, std::string(unit.empty() ? default_unit : unit)};
}

std::optional<double> read_plain_number(const InputValue &value) {
    if (value.is_int())
        return static_cast<double>(value.int_value());
    if (value.is_float())
        return value.float_value();
    if (value.is_json()) {
        if (value.json().is_bool())
            return value.json().as_bool() ? 1.0 : 0.0;
        double x = 0.0;
        if (value.json().is_number() && read_double(value.json().number_text(), x)) // "2.0" as written
            return x;
        return std::nullopt;
    }
    // White space is dropped throughout, not just at the ends, so 1 000 reads as 1000.
    std::string compact;
    std::string_view text = value.text();
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        char32_t c = unicode::decode_at(text, pos);
        if (!unicode::is_space(c))
            compact.append(text.substr(start, pos - start));
    }
    if (compact.empty())
        return std::nullopt;
    // Split at the first slash: 3/4 gives 0.75. In 1/2/3 the second part is 2/3, which is no
    // decimal number, so the text is refused, as is a zero divisor.
    if (auto slash = compact.find('/'); slash != std::string::npos) {
        auto num = read_decimal_float(std::string_view(compact).substr(0, slash));
        auto den = read_decimal_float(std::string_view(compact).substr(slash + 1));
        if (!num || !den || *den == 0.0)
            return std::nullopt;
        return *num / *den;
    }
    // Refusing letters other than the exponent mark keeps inf and nan from being read as numbers
    // here, although read_decimal_float takes them.
    for (std::size_t pos = 0; pos < compact.size();) {
        char32_t c = unicode::decode_at(compact, pos);
        if (c != 'e' && c != 'E' && unicode::is_alphabetic(c))
            return std::nullopt;
    }
    return read_decimal_float(compact);
}

Answer solve_procedure(const PackModel &model, std::string_view key, const NamedInputs &inputs,
                       const Procedure &procedure, RefusalDetail detail) {
    ProcedureWork work;
    // The first refusal ends the solve, so a wrong name or an unreadable value is reported before
    // missing inputs are.
    for (const auto &[name, value] : inputs) {
        const InputSpec *spec = find_input(procedure, name);
        if (!spec)
            return answer_with_message("INVALID_INPUT", not_an_input_message(name, key, procedure));
        if (std::optional<Answer> refusal = read_input(model, name, value, *spec, procedure, work))
            return std::move(*refusal);
    }
    if (auto ask = needs_input(key, procedure, work))
        return std::move(*ask);

    // Built before the checks below because their refusals attach it; it is moved into the answer
    // once no further check needs it.
    std::vector<SiEntry> si;
    si.reserve(work.order.size());
    for (const std::string &symbol : work.order)
        si.push_back({symbol, work.si_values.at(symbol)});

    for (const InputSpec &in : procedure.inputs) {
        if (in.kind != "integer")
            continue;
        auto it = work.si_values.find(in.symbol);
        if (it == work.si_values.end())
            continue;
        double x = it->second;
        // 2.5 differs from its truncation 2 and is refused, while -3.0 passes.
        if (std::isnan(x) || (std::isfinite(x) && x != std::trunc(x))) {
            return invalid_input_answer(procedure, si, fmt::format("{} must be a whole number", in.symbol));
        }
    }

    // Checked before either way of computing, so formulas and runner start from inputs that meet
    // the conditions. The first one that fails is reported.
    for (const ProcedureCondition &c : procedure.conditions) {
        if (!condition_holds(c, work.si_values)) {
            return invalid_input_answer(
                procedure, si, fmt::format("the condition {} does not hold for these inputs", c.text));
        }
    }

    if (!procedure.native)
        return solve_by_expressions(model, procedure, std::move(si), work);
    if (!model.run)
        return internal_error_answer();
    ProcedureResult result = model.run(key, work.inputs);
    switch (result.kind) {
    case ProcedureResult::Kind::Invalid:
        // Finding the inputs concerned can take up to two more runs for each given input, so Bare
        // returns the runner's message as it stands.
        if (detail == RefusalDetail::Bare)
            return invalid_input_answer(procedure, si, result.message);
        return invalid_input_answer(
            procedure, si,
            naming_refused_inputs(result, refused_inputs(model, key, procedure, work, result), inputs));
    case ProcedureResult::Kind::NotHandled:
        return internal_error_answer();
    case ProcedureResult::Kind::Solved:
        break;
    }
    return finish_answer(procedure, outputs_to_values(std::move(result.outputs), procedure, model), std::move(si),
                         work.order, result.residual, work.si_values, work.text_values, model);
}

Answer finish_answer(const Procedure &procedure, std::vector<OutputValue> outputs, std::vector<SiEntry> si,
                     const std::vector<std::string> &order, double residual, const SiValues &si_values,
                     const TextValues &text_values, const PackModel &model) {
    std::string_view primary_kind;
    for (const OutputSpec &out : procedure.outputs) {
        if (out.symbol == procedure.primary) {
            primary_kind = out.kind;
            break;
        }
    }
    std::optional<double> primary_value;
    // The first output with the primary symbol decides. If it is not a finite number, the answer
    // has no single value but can still be solved and carry its outputs.
    for (const OutputValue &out : outputs) {
        if (out.symbol != procedure.primary)
            continue;
        if (auto x = out.value.as_double(); x && std::isfinite(*x))
            primary_value = *x;
        break;
    }
    // A residual of 5e-10 passes, while 2e-9 makes the answer an internal error without value or
    // outputs, though its unit, target and inputs are still filled in.
    bool passed = residual <= kResidualLimit; // NaN fails

    Answer a;
    a.outcome = passed ? "SOLVED" : "INTERNAL_ERROR";
    if (!passed)
        a.message = "I computed a value but it did not pass the checks, so I am not showing it.";
    if (passed)
        a.value = primary_value;
    a.unit = kind_unit(model, primary_kind);
    a.solved_for = procedure.primary;
    a.target = procedure.primary;
    a.si = std::move(si);
    if (passed)
        a.values = std::move(outputs);
    if (!procedure.outputs.empty())
        a.phrase = procedure.outputs.front().meaning;
    a.assumptions = procedure.assumptions;
    a.name = procedure.name;
    a.equation = procedure.method;

    for (const std::string &symbol : order) {
        const InputSpec *spec = find_input(procedure, symbol);
        // The value is in SI, so it is paired with the kind's unit and not the one the user wrote.
        a.inputs_used.push_back(
            {symbol, spec ? kind_unit(model, spec->kind) : std::string(), si_values.at(symbol), {}});
    }
    // Texts follow the numbers in the procedure's order, because text_values does not record the
    // order in which they were given.
    std::vector<std::string> text_order;
    for (const InputSpec &in : procedure.inputs) {
        if (text_values.contains(in.symbol) &&
            std::find(text_order.begin(), text_order.end(), in.symbol) == text_order.end()) {
            text_order.push_back(in.symbol);
        }
    }
    std::vector<std::string> others;
    for (const auto &[symbol, text] : text_values) {
        if (std::find(text_order.begin(), text_order.end(), symbol) == text_order.end())
            others.push_back(symbol);
    }
    // The hash map yields these in no fixed order; sorting keeps the answer the same from run to
    // run.
    std::sort(others.begin(), others.end());
    text_order.insert(text_order.end(), others.begin(), others.end());
    for (const std::string &symbol : text_order) {
        a.inputs_used.push_back({symbol, {}, std::nan(""), text_values.at(symbol)});
    }
    return a;
}

std::string not_a_number_message(std::string_view name, const InputValue &value) {
    return fmt::format("{}={} is not a number.", name, quoted_input(value));
}

std::string not_a_finite_number_message(std::string_view name, const InputValue &value, double x) {
    const bool digits = value.is_text() && written_in_digits(value.text());
    // Both tests are needed: 1e400 is called too large, while a given inf is infinite without
    // being written in digits and gets the plain message.
    if (std::isinf(x) && digits)
        return too_large_message(fmt::format("{}={}", name, quoted_input(value))) + ".";
    return not_a_number_message(name, value);
}

// Reads number and unit, checks the dimension, then converts to SI. The offset is left out for a
// difference: with scale 1 and offset 273.15, a given 20 becomes 293.15, but stays 20 when the
// kind is a difference.
std::expected<KindQuantity, Answer> read_kind_quantity(const PackModel &model, std::string_view name,
                                                       const InputValue &value, std::string_view kind_name,
                                                       const QuantityKind &kind) {
    auto quantity = read_quantity(value, kind.unit);
    if (!quantity)
        return std::unexpected(unreadable_input_message(name, value, kind_name, model));
    // The default unit is read in the same way, so a bare number also gets the scale and the
    // dimension check.
    auto unit = read_unit(quantity->unit);
    if (!unit)
        return std::unexpected(unreadable_input_message(name, value, kind_name, model));
    if (!(unit->dim == kind.dim)) {
        return std::unexpected(answer_with_message(
            "INVALID_INPUT", fmt::format("{} is a {}: its unit must be like {}, not '{}'.", name,
                                         blanks_for_underscores(kind_name), kind.unit, quoted_text(quantity->unit))));
    }
    // An overflowing or NaN given number is no quantity, and neither is a value that leaves the
    // double range on scaling: either would flow through every formula.
    double si = quantity->number * unit->scale + (kind.difference ? 0.0 : unit->offset);
    // The text 1e300 in a unit of scale 1e9 is finite as given but infinite in SI, and is called
    // too large. A NaN number is handed on as NaN, so it is called not a number.
    if (!std::isfinite(quantity->number) || !std::isfinite(si)) {
        return std::unexpected(answer_with_message(
            "INVALID_INPUT",
            not_a_finite_number_message(name, value, std::isnan(quantity->number) ? std::nan("") : si)));
    }
    return KindQuantity{std::move(*quantity), si};
}

} // namespace quvo
