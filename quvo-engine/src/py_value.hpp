// The runtime's shared bodies and the GMP-backed helpers of the value core (engine-internal).
#pragma once

#include <gmpxx.h>

#include <quvo/value.hpp>

#include <cstdlib>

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

}  // namespace quvo
