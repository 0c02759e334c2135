// lambdify: expression callables and their per-thread registry.
#include "sym_lambdify.hpp"

#include "sym_mpf.hpp"

#include <quvo/runtime.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace quvo {

namespace {

// Turns an expression and an ordered list of names into a runtime function value, and evaluates
// the expression when that function is called. lambdify first rejects unlisted symbols and special
// values, then puts everything a call needs into one immutable body. The function object owns that
// body through a shared pointer, while a thread-local registry only watches it, and
// lambdify_lookup links the two by address. A call converts its arguments from left to right and
// then evaluates in doubles or in multiprecision, depending on the working precision at that
// moment.
struct LambdifiedFn {
    std::vector<std::string> names;
    Expr expression;
    std::uint64_t precision;
};

PyResult lambdified_call(const LambdifiedFn &body, std::span<const Value> args);

// The function object inside the runtime's Function value; the registry recognises a callable by
// the address of its shared body, never by equal contents.
struct LambdifiedCall {
    // Copies of the function object share this pointer, so the body keeps one address however
    // often the value is copied. lambdify_lookup depends on that.
    std::shared_ptr<const LambdifiedFn> body;
    PyResult operator()(std::span<const Value> args) const { return lambdified_call(*body, args); }
};

struct LambdifyEntry {
    Expr expression;
    // Weak, so that the registry does not keep a discarded callable's body alive; the entry
    // expires with the last copy of the function object.
    std::weak_ptr<const LambdifiedFn> body;
    std::vector<std::string> names;
};

std::vector<LambdifyEntry> &registry() {
    thread_local std::vector<LambdifyEntry> entries;
    return entries;
}

void register_callable(const Expr &e, const std::shared_ptr<const LambdifiedFn> &body) {
    auto &entries = registry();
    // Dead entries are dropped before the cap is tested, or 4096 discarded callables would block
    // every new registration. Lookup does not purge, so dead entries stay until the next
    // registration.
    std::erase_if(entries, [](const LambdifyEntry &x) { return x.body.expired(); });
    if (entries.size() >= kLambdifyRegistryCap)
        return;
    entries.push_back({e, body, body->names});
}

PyError mp_eval_error(MpEvalError e) {
    // The cast carries the number over unchanged, so NotReal arrives as code 3. Reordering either
    // enum alone would report the wrong error.
    return float_eval_error(static_cast<FloatEvalFailure>(e), EvalReporter::Callable);
}

PyResult lambdified_call(const LambdifiedFn &body, std::span<const Value> args) {
    std::optional<PyError> error;
    std::size_t at = 0;
    // Read at each call, not at creation: the same callable can run in doubles now and in
    // multiprecision after the precision is raised above 53 bits.
    if (working_precision() > 53) {
        std::vector<Mpf> values;
        while (at < args.size()) {
            auto v = next_mpf_arg(args, at, error);
            if (!v)
                break;
            values.push_back(std::move(*v));
        }
        // Must come before evaluation, because a failed conversion leaves values shorter than the
        // argument list.
        if (error)
            return fail(std::move(*error));
        // body.precision dates from creation and governs only the numbers in the expression. Made
        // at 53 bits and called at 100, 1/3 is rounded to 53 bits while sums and products round to
        // 100.
        auto v = expr_to_mpf(body.expression, MpEnv{body.names, values}, body.precision);
        if (!v)
            return fail(mp_eval_error(v.error()));
        return mpf_result_value(std::move(*v));
    }
    std::vector<double> values;
    while (at < args.size()) {
        auto v = next_float_arg(args, at, error);
        if (!v)
            break;
        values.push_back(*v);
    }
    if (error)
        return fail(std::move(*error));
    auto v = expr_eval_f64(body.expression, argument_resolver(body.names, values));
    if (!v)
        return fail(float_eval_error(v.error(), EvalReporter::Callable));
    return Value::floating(*v);
}

} // namespace

std::optional<std::string_view> expr_find_special(const Expr &e) {
    switch (e.kind()) {
    case ExprKind::ComplexInfinity:
        return "ComplexInfinity";
    case ExprKind::NaN:
        return "NaN";
    case ExprKind::Add:
    case ExprKind::Mul:
    case ExprKind::Pow:
    case ExprKind::Func:
        for (const Expr &a : e.args()) {
            if (auto s = expr_find_special(a))
                return s;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

PyResult lambdify(const Expr &e, std::vector<std::string> names) {
    std::vector<std::string> free;
    expr_free_symbols(e, free);
    // Only the first unlisted symbol is reported. Names that the expression does not use are
    // accepted.
    for (const std::string &f : free) {
        if (std::find(names.begin(), names.end(), f) == names.end())
            return fail(PyError::value(fmt::format("unexpected variable {}", f)));
    }
    if (auto s = expr_find_special(e))
        return fail(PyError::value(fmt::format("cannot evaluate {}", *s)));
    auto body = std::make_shared<const LambdifiedFn>(LambdifiedFn{std::move(names), e, working_precision()});
    // Has to run before the next line moves body away; it takes the names from body too, since
    // names has already been moved from.
    register_callable(e, body);
    return value_function_new(LambdifiedCall{std::move(body)});
}

std::optional<LambdifiedExpr> lambdify_lookup(const Value &f) {
    if (!f.is(ValueKind::Function))
        return std::nullopt;
    // Null when the function value wraps some other kind of callable, which then counts as not
    // recognised.
    const auto *call = f.function().fn.target<LambdifiedCall>();
    if (!call)
        return std::nullopt;
    for (const LambdifyEntry &entry : registry()) {
        auto live = entry.body.lock();
        if (live && live == call->body)
            return LambdifiedExpr{entry.expression, entry.names};
    }
    return std::nullopt;
}

std::size_t lambdify_registry_size() {
    return registry().size();
}

std::optional<double> next_float_arg(std::span<const Value> args, std::size_t &at, std::optional<PyError> &error) {
    if (at >= args.size())
        return std::nullopt;
    // The position advances even when the conversion fails, so the caller must look at the error
    // slot to tell a failure from the end of the arguments.
    auto x = value_to_f64(args[at++]);
    if (!x) {
        error = x.error();
        return std::nullopt;
    }
    return *x;
}

std::optional<Mpf> next_mpf_arg(std::span<const Value> args, std::size_t &at, std::optional<PyError> &error) {
    if (at >= args.size())
        return std::nullopt;
    auto x = value_to_mpf(args[at++]);
    if (!x) {
        // The conversion's own error is replaced by one fixed type error, whereas next_float_arg
        // passes its error on.
        error = PyError::type("a number is required");
        return std::nullopt;
    }
    return x;
}

SymbolResolver argument_resolver(std::span<const std::string> names, std::span<const double> values) {
    // The closure captures spans, not copies, so names and values must outlive it. With names x, y
    // and the single value 2, x gives 2 and y gives nothing.
    return [names, values](std::string_view symbol) -> std::optional<double> {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == symbol)
                return i < values.size() ? std::optional<double>(values[i]) : std::nullopt;
        }
        return std::nullopt;
    };
}

} // namespace quvo
