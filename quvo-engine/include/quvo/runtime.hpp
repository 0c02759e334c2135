// The value runtime as packs use it: shared bodies, GMP helpers, operators, builtins, methods,
// conversions, the math, cmath and mpmath modules, and the working precision.
#pragma once

#include <gmpxx.h>

#include <quvo/value.hpp>

#include <compare>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace quvo {

// Borrow state of a mutable body: 0 free, >0 readers, -1 a writer. A conflict is a program fault.
class BorrowState {
public:
    void take_shared() noexcept {
        if (state_ < 0) borrow_fault();
        ++state_;
    }
    void release_shared() noexcept { --state_; }
    void take_exclusive() noexcept {
        if (state_ != 0) borrow_fault();
        state_ = -1;
    }
    void release_exclusive() noexcept { state_ = 0; }

private:
    [[noreturn]] static void borrow_fault() noexcept;
    std::int64_t state_ = 0;
};

struct BigIntBody : Body {
    mpz_class v;
};
struct FractionBody : Body {
    mpq_class v;  // reduced, denominator positive
};
struct StrBody : Body {
    std::string text;
};
struct ListBody : Body {
    std::vector<Value> items;
    BorrowState borrow;
};
struct TupleBody : Body {
    std::vector<Value> items;
};
struct DictBody : Body {
    std::vector<std::pair<Value, Value>> items;
    BorrowState borrow;
};
struct SetBody : Body {
    std::vector<Value> items;
    BorrowState borrow;
};
struct FunctionBody : Body {
    NativeFn fn;
};

// Scoped shared borrow of a List, Dict or Set body.
class ReadBorrow {
public:
    explicit ReadBorrow(BorrowState& s) noexcept : s_(s) { s_.take_shared(); }
    ~ReadBorrow() { s_.release_shared(); }
    ReadBorrow(const ReadBorrow&) = delete;
    ReadBorrow& operator=(const ReadBorrow&) = delete;

private:
    BorrowState& s_;
};

// Scoped exclusive borrow, taken only around a change.
class WriteBorrow {
public:
    explicit WriteBorrow(BorrowState& s) noexcept : s_(s) { s_.take_exclusive(); }
    ~WriteBorrow() { s_.release_exclusive(); }
    WriteBorrow(const WriteBorrow&) = delete;
    WriteBorrow& operator=(const WriteBorrow&) = delete;

private:
    BorrowState& s_;
};

// ---- Integers and rationals ----
// An Int when the value fits 64 bits, a BigInt otherwise.
Value int_normalize(const mpz_class& n);
Value value_fraction_new(mpq_class q);  // canonicalises q
mpz_class value_int_to_mpz(const Value& v);  // Bool, Int or BigInt
bool mpz_fits_i64(const mpz_class& n) noexcept;
std::int64_t mpz_to_i64(const mpz_class& n) noexcept;  // only when it fits
// The nearest double (halves to even) of an integer or a rational; infinite when beyond the range.
double mpz_to_f64_nearest(const mpz_class& n) noexcept;
double mpq_to_f64_nearest(const mpq_class& q) noexcept;

PyResultOf<std::pair<mpz_class, mpz_class>> float_as_integer_ratio(double x);
// Bool, Int and BigInt as n/1, Fraction as itself; anything else not-mine.
std::optional<mpq_class> value_as_rational(const Value& v);

// Decimal text of an integer; refuses more than 4,300 digits.
PyResultOf<std::string> fmt_bigint(const mpz_class& n);
inline constexpr std::size_t kMaxIntStrDigits = 4300;

// Bound on the depth of recursion over user-built structures.
inline constexpr int kMaxNestingDepth = 1000;


// ---- Operators ----
// PyError::Type "unsupported operand for {}" naming the operator or builtin.
PyError unsupported_operand(std::string_view op_text);
// == : never fails; numbers of every kind compare by value, NaN is never equal.
bool py_eq(const Value &a, const Value &b);
// is : identity of bodies, of small Ints (-5..256), of None and Bools.
bool py_is(const Value &a, const Value &b);
// The total order of sorting, min and max; fails for kinds without an order and for NaN.
PyResultOf<std::weak_ordering> py_cmp(const Value &a, const Value &b);
// < and <= (proper subset and subset on Sets); each counts one work step.
PyResultOf<bool> py_lt(const Value &a, const Value &b);
PyResultOf<bool> py_le(const Value &a, const Value &b);
PyResult py_add(const Value &a, const Value &b);
PyResult py_sub(const Value &a, const Value &b);
PyResult py_mul(const Value &a, const Value &b);
PyResult py_truediv(const Value &a, const Value &b);
PyResult py_floordiv(const Value &a, const Value &b);
PyResult py_mod(const Value &a, const Value &b);
PyResult py_neg(const Value &a);
PyResult py_pow(const Value &a, const Value &b);
PyResult py_bitand(const Value &a, const Value &b);

// ---- Builtins over iterables ----
// sum(iterable[, start]): exact integers first, then a compensated float phase or py_add.
PyResult py_sum(const Value &iterable, const Value *start = nullptr);
// math.fsum: the correctly rounded float sum.
PyResult py_fsum(const Value &iterable);
// zip(*args) as a List of Tuples, as long as the shortest argument.
PyResult py_zip(std::span<const Value> args);
// enumerate(iterable) as a List of (Int, item) Tuples from 0.
PyResult py_enumerate(const Value &iterable);
PyResult py_sorted(const Value &iterable, bool reverse);
PyResult py_sorted_by_key(const Value &iterable, const Value &key, bool reverse);
// min(...) / max(...): one iterable or two values.
PyResult py_min_max(std::span<const Value> args, bool want_max);
// list += iterable: extends a List in place by a List or Tuple; py_add otherwise.
PyResult py_list_iadd(const Value &left, const Value &right);

// ---- Conversions ----
// float(x): texts through parse_float_text, everything else through value_to_f64.
PyResult py_float(const Value &x);
// int(x): truncation toward zero; texts are strict decimal literals.
PyResult py_int(const Value &x);
// complex(x) or complex(re, im); callers pass one or two arguments.
PyResult py_complex(std::span<const Value> args);
// abs(x).
PyResult py_abs(const Value &x);
// abs() of the Complex re + im j, for callers that hold the parts unboxed: the same bits, the same
// Overflow when the magnitude has no double.
PyResultOf<double> complex_abs(double re, double im);

// ---- Subscripts, membership, length and calls ----
PyResult py_getitem(const Value &container, const Value &key);
// Takes over `value`; on failure it is dropped and the container is unchanged.
PyResultOf<void> py_setitem(const Value &container, const Value &key, Value value);
// Absent bounds and step are empty; the caller has converted present ones to integers.
PyResult py_slice(const Value &sequence, std::optional<std::int64_t> start, std::optional<std::int64_t> stop,
                  std::optional<std::int64_t> step);
PyResultOf<bool> py_contains(const Value &container, const Value &item);
PyResult py_len(const Value &x);
PyResult py_real(const Value &x);
PyResult py_imag(const Value &x);
PyResult py_call(const Value &f, std::span<const Value> args);

// ---- Method calls ----
// receiver.name(*args)
PyResult py_call_method(const Value &receiver, std::string_view name, std::span<const Value> args);

// ---- The math and cmath modules ----
// The math module's one-argument functions ("exp", "floor", "gamma", ...).
PyResult math_call(std::string_view name, const Value &arg);
// atan2(y, x) of two numbers, as a Float.
PyResult math_atan2(const Value &y, const Value &x);
// The magnitude of x with the sign bit of y, as a Float.
PyResult math_copysign(const Value &x, const Value &y);
// The cmath module's one-argument functions on a number read as complex.
PyResult cmath_call(std::string_view name, const Value &arg);

// ---- The mpmath module and the working precision ----
// mpmath.<name>(args...) with one or two arguments.
PyResult mpmath_call(std::string_view name, std::span<const Value> args);

// ---- The sympy module ----
// sympy.<name>(args...): N, S, diff, Poly, sign, prod, sqrt and the elementary functions.
PyResult sympy_call(std::string_view name, std::span<const Value> args);
// Changes the working precision by one of the keywords workdps, workprec, extradps, extraprec;
// answers the previous precision in bits.
PyResultOf<std::uint64_t> set_working_precision(std::string_view keyword, const Value &value);

// The working precision of this thread's multiprecision arithmetic, in bits (53 at start).
std::uint64_t working_precision() noexcept;
// pi at the working precision: the Float up to 53 bits, an Mpf above.
PyResult mp_pi();

}  // namespace quvo

// Yields the value of a fallible runtime call, or returns its error from the enclosing function,
// so that a procedure body reads like its formula: auto y = QUVO_TRY(py_mul(a, b));
#define QUVO_TRY(expr)                                                                              \
    ({                                                                                              \
        auto quvo_try_result_ = (expr);                                                             \
        if (!quvo_try_result_) return ::quvo::fail(std::move(quvo_try_result_).error());           \
        std::move(*quvo_try_result_);                                                               \
    })
// The same for calls that yield nothing (PyResultOf<void>).
#define QUVO_CHECK(expr)                                                                            \
    do {                                                                                            \
        auto quvo_check_result_ = (expr);                                                           \
        if (!quvo_check_result_) return ::quvo::fail(std::move(quvo_check_result_).error());       \
    } while (0)
