// The method-call entry: the receiver's kind picks a table, the table picks the method.
#include "py_methods.hpp"

#include "py_layers.hpp"
#include "py_ops.hpp"
#include "pyre.hpp"

#include <fmt/format.h>

#include <cmath>

namespace quvo {

// The kinds with a case of their own put their family into the message, while lists, tuples, dicts
// and numbers share the default. An unknown name foo reads "str.foo" on a Str and "method .foo" on
// a List.
PyError unknown_method(ValueKind receiver, std::string_view name) {
    switch (receiver) {
    case ValueKind::Str:
        return PyError::unsupported(fmt::format("str.{}", name));
    case ValueKind::Set:
        return PyError::unsupported(fmt::format("method set.{}", name));
    case ValueKind::Pattern:
        return PyError::unsupported(fmt::format("re.{}", name));
    case ValueKind::Expr:
        return PyError::unsupported(fmt::format("expression method .{}", name));
    case ValueKind::Poly:
        return PyError::unsupported(fmt::format("polynomial method .{}", name));
    default:
        return PyError::unsupported(fmt::format("method .{}", name));
    }
}

PyError missing_argument(std::string_view name) {
    return PyError::type(fmt::format("{}() missing an argument", name));
}

// Hands back a copy of the argument, so the caller may move from it. Only position i is looked at,
// so surplus arguments go unnoticed.
PyResultOf<Value> method_arg(std::span<const Value> args, std::size_t i, std::string_view name) {
    if (i >= args.size())
        return fail(missing_argument(name));
    return args[i];
}

namespace {

// conjugate, is_integer and bit_length: the only methods of the number kinds.
PyResult number_method(const Value &v, std::string_view name) {
    // Bool counts as an integer here, which gives it bit_length. A name that does not suit the
    // kind, such as bit_length on a Float, falls through to the unknown-method failure at the end.
    const ValueKind kind = v.kind();
    const bool integer = kind == ValueKind::Bool || kind == ValueKind::Int || kind == ValueKind::BigInt;
    // A Bool turns into an Int, so True gives 1. A Complex flips the sign of its imaginary part,
    // and the remaining kinds return the value unchanged.
    if (name == "conjugate") {
        switch (kind) {
        case ValueKind::Bool:
            return Value::integer(v.as_bool());
        case ValueKind::Complex:
            return Value::complex(v.re(), -v.im());
        default:
            return v;
        }
    }
    // Complex is kept out, so is_integer on it ends as an unknown method.
    if (name == "is_integer" && kind != ValueKind::Complex) {
        switch (kind) {
        case ValueKind::Float:
            // The finiteness test is needed because trunc(inf) equals inf, which would make an
            // infinity count as whole.
            return Value::boolean(std::isfinite(v.as_float()) && std::trunc(v.as_float()) == v.as_float());
        case ValueKind::Fraction:
            // Relies on the fraction being in lowest terms: 4/2 reads as whole only when it is
            // held as 2/1.
            return Value::boolean(v.fraction().v.get_den() == 1);
        default:
            return Value::boolean(true);
        }
    }
    if (name == "bit_length" && integer) {
        // The dereference needs no check, because bigint_operand has a value for exactly the three
        // kinds that set integer.
        const mpz_class n = *bigint_operand(v);
        // Zero is answered apart because mpz_sizeinbase returns 1 for it, while its bit length is
        // 0. The sign plays no part below, so 5 and -5 both give 3.
        if (mpz_sgn(n.get_mpz_t()) == 0)
            return Value::integer(0);
        return Value::integer(static_cast<std::int64_t>(mpz_sizeinbase(n.get_mpz_t(), 2)));
    }
    return fail(unknown_method(kind, name));
}

} // namespace

// Number methods take no arguments, so args is dropped for those kinds. The other branches pass it
// on, and each table checks what it needs.
PyResult py_call_method(const Value &receiver, std::string_view name, std::span<const Value> args) {
    switch (receiver.kind()) {
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::BigInt:
    case ValueKind::Float:
    case ValueKind::Complex:
    case ValueKind::Fraction:
        return number_method(receiver, name);
    case ValueKind::Str:
        // translate has an entry point of its own and must be picked out before the general table
        // of string methods.
        if (name == "translate")
            return str_translate(receiver.str(), args);
        return str_call_method(receiver.str(), name, args);
    case ValueKind::List:
        return list_call_method(receiver, name, args);
    case ValueKind::Tuple:
        return tuple_call_method(receiver, name, args);
    case ValueKind::Dict:
        return dict_call_method(receiver, name, args);
    case ValueKind::Set:
        return set_call_method(receiver, name, args);
    // The re module checks its own arguments and owns the Match methods' names.
    case ValueKind::Pattern:
        return pattern_method(receiver, name, args);
    case ValueKind::Match:
        return match_method(receiver, name, args);
    case ValueKind::Expr:
        return expr_call_method(receiver, name, args);
    case ValueKind::Poly:
        return poly_call_method(receiver, name, args);
    default:
        return fail(unknown_method(receiver.kind(), name));
    }
}

} // namespace quvo
